#pragma once

#include <utility>

namespace lumo {

/// A pointer that holds a counted reference or not, as its maker chose. One that doesn't must go before its object.
template <class T>
class PFrail {
public:
    PFrail() = default;

    PFrail(T* object, bool holdsReference) : object(object), holdsReference(holdsReference)
    {
        if (object && holdsReference)
            object->addRef();
    }

    PFrail(const PFrail& other) : PFrail(other.object, other.holdsReference) {}

    ~PFrail()
    {
        if (object && holdsReference)
            object->release();
    }

    PFrail& operator=(PFrail other) noexcept
    {
        std::swap(object, other.object);
        std::swap(holdsReference, other.holdsReference);
        return *this;
    }

    void clear() { *this = PFrail{}; }

    T* get() const { return object; }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    explicit operator bool() const { return object != nullptr; }

private:
    T* object = nullptr;
    bool holdsReference = true;
};

} // namespace lumo
