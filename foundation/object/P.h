#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace lumo {

template <class Derived, class Base>
concept KindOf = std::is_convertible_v<Derived*, Base*>;

/// One counted reference to an object, or null.
template <class T>
class P {
public:
    constexpr P() = default;
    constexpr P(std::nullptr_t) {}

    /// Adds a reference. A new object already has one for its maker: see `adopt` and `makeObject`.
    P(T* object) : object(object)
    {
        if (object)
            object->addRef();
    }

    P(const P& other) : P(other.object) {}
    P(P&& other) noexcept : object(other.detach()) {}

    template <KindOf<T> U>
    P(const P<U>& other) : P(static_cast<T*>(other.get()))
    {}

    template <KindOf<T> U>
    P(P<U>&& other)
    noexcept : object(other.detach())
    {}

    ~P()
    {
        if (object)
            object->release();
    }

    /// The old object is released last, when this pointer already holds the new one: its destructor may look here.
    P& operator=(P other) noexcept
    {
        std::swap(object, other.object);
        return *this;
    }

    /// Takes over a reference that the caller owns.
    [[nodiscard]] static P adopt(T* object)
    {
        P result;
        result.object = object;
        return result;
    }

    /// Hands the reference to the caller and becomes null.
    [[nodiscard]] T* detach() { return std::exchange(object, nullptr); }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

    template <class U>
    bool operator==(const P<U>& other) const
    {
        return object == other.get();
    }
    bool operator==(const T* other) const { return object == other; }

private:
    T* object = nullptr;
};

/// One counted reference to a constant object.
template <class T>
using PC = P<const T>;

/// Makes an object and takes over its first reference.
template <class T, class... Arguments>
[[nodiscard]] P<T> makeObject(Arguments&&... arguments)
{
    return P<T>::adopt(new T(std::forward<Arguments>(arguments)...));
}

} // namespace lumo
