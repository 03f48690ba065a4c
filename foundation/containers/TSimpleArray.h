#pragma once

#include "foundation/object/CObject.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace lumo {

/// In an insertion, the place after the last element.
constexpr int32_t endIndex = -1;
/// What a search answers when it finds nothing.
constexpr int32_t noIndex = -1;

constexpr int32_t defaultGrowthStep = 10;

class CSimpleArrayTemplateBase : public CObject {};
class CCleaningSimpleArrayTemplateBase : public CObject {};

/// A short list of smart pointers (`P`, `PC` or `PFrail`), which are compared by the pointer they hold.
/// It grows by a fixed step and checks no index.
template <class T>
class TSimpleArray final : public CSimpleArrayTemplateBase {
public:
    using Pointee = const std::remove_pointer_t<decltype(std::declval<T>().get())>;

    explicit TSimpleArray(int32_t growthStep = defaultGrowthStep)
        : growthStep(growthStep > 0 ? growthStep : defaultGrowthStep)
    {}

    int32_t getCount() const { return count; }
    int32_t getCapacity() const { return capacity; }

    T& operator[](int32_t index) { return items[index]; }
    const T& operator[](int32_t index) const { return items[index]; }

    T* begin() { return items.get(); }
    T* end() { return begin() + count; }
    const T* begin() const { return items.get(); }
    const T* end() const { return begin() + count; }

    int32_t indexOf(Pointee* object, int32_t start = 0) const
    {
        for (int32_t index = start; index < count; ++index)
            if (items[index].get() == object)
                return index;
        return noIndex;
    }

    /// Elements that no longer fit are released.
    void setCapacity(int32_t slotCount)
    {
        if (slotCount == capacity)
            return;
        auto slots = slotCount > 0 ? std::make_unique<T[]>(slotCount) : nullptr;
        count = std::min(count, slotCount);
        std::move(begin(), end(), slots.get());
        capacity = slotCount;
        items.swap(slots);
    }

    /// Only counts: what the slots hold stays in them.
    void setCount(int32_t newCount)
    {
        growTo(newCount);
        count = newCount;
    }

    void add(T element) { insert(count, std::move(element)); }

    void insert(int32_t index, T element)
    {
        index = resolve(index);
        insertGap(index, 1);
        items[index] = std::move(element);
    }

    /// Appends when `existing` is absent.
    void insertBefore(Pointee* existing, T element) { insert(indexOf(existing), std::move(element)); }

    /// The opened slots keep what they held until the caller stores into them.
    void insertGap(int32_t index, int32_t length)
    {
        copyRange(index + length, index, count - index);
        count += length;
    }

    /// The ranges may overlap. The slots grow to take the copy; the count stays.
    void copyRange(int32_t destination, int32_t source, int32_t length)
    {
        growTo(destination + length);
        T* const first = begin() + source;
        if (destination < source)
            std::copy(first, first + length, begin() + destination);
        else
            std::copy_backward(first, first + length, begin() + destination + length);
    }

    /// Puts the element at `from` before the one that now stands at `to`.
    void moveElement(int32_t to, int32_t from)
    {
        T* const element = begin() + from;
        if (from < to)
            std::rotate(element, element + 1, begin() + to);
        else
            std::rotate(begin() + to, element, element + 1);
    }

    /// Moves the element if it is present and inserts it otherwise.
    void moveTo(int32_t index, T element)
    {
        if (const int32_t from = indexOf(element.get()); from != noIndex)
            moveElement(resolve(index), from);
        else
            insert(index, std::move(element));
    }

    /// The real index for one that may be `endIndex`.
    int32_t resolve(int32_t index) const { return index == endIndex ? count : index; }

private:
    void growTo(int32_t needed)
    {
        if (capacity < needed)
            setCapacity(std::max(capacity + growthStep, needed));
    }

    std::unique_ptr<T[]> items;
    int32_t capacity = 0;
    int32_t count = 0;
    int32_t growthStep;
};

/// A `TSimpleArray` whose slots past the count are always empty, so that an element that goes is released at once.
/// It is released when the array is whole again: its destructor may use the array.
template <class T>
class TCleaningSimpleArray final : public CCleaningSimpleArrayTemplateBase {
public:
    explicit TCleaningSimpleArray(int32_t growthStep = defaultGrowthStep) : array(growthStep) {}

    int32_t getCount() const { return array.getCount(); }
    const T& operator[](int32_t index) const { return array[index]; }
    const T* begin() const { return array.begin(); }
    const T* end() const { return array.end(); }

    void add(T element) { array.add(std::move(element)); }
    void moveElement(int32_t to, int32_t from) { array.moveElement(to, from); }

    /// Removes the first occurrence; false when there is none.
    bool remove(typename TSimpleArray<T>::Pointee* object)
    {
        const int32_t index = array.indexOf(object);
        if (index != noIndex)
            removeAt(index);
        return index != noIndex;
    }

    void removeAt(int32_t index)
    {
        array.moveElement(getCount(), index);
        setCount(getCount() - 1);
    }

    /// New elements are empty, cut ones are released.
    void setCount(int32_t count)
    {
        const int32_t cut = getCount() - count;
        array.setCount(count);
        cleanSlots(cut);
    }

    void clear() { setCount(0); }

    /// Empties up to `length` slots after the last element.
    void cleanSlots(int32_t length)
    {
        // Each release may change the count and the slots.
        const int32_t stop = getCount() + length;
        for (int32_t index = getCount(); index < std::min(stop, array.getCapacity()); ++index)
            if (index >= getCount())
                array[index] = T{};
    }

    /// For reading, storing and inserting. Whatever lowers the count goes through the operations above.
    TSimpleArray<T> array;
};

} // namespace lumo
