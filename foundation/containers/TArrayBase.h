#pragma once

#include "foundation/containers/HeapSort.h"
#include "foundation/containers/IArray.h"
#include "foundation/containers/TSimpleArray.h"

#include <span>
#include <vector>

namespace lumo {

/// By `a`'s `IComparable`, null being the smallest. Raises `CCastError` when `a` has none.
int32_t compareNaturally(const IBase* a, const IBase* b);

/// What `CArray` and `CConstArray` share. `Interface` is `IArray` or `IConstArray`.
///
/// Whatever comes from another array or an enumerator is read before this array changes: it may be the source.
template <class Interface>
class TArrayBase : public CObject, public virtual Interface {
public:
    using Object = typename Interface::Object;
    using Element = P<Object>;
    using Enum = EnumOf<Object>;

    void add(Element object) override { storage->add(std::move(object)); }
    void addEnum(Enum& elements) override { insertEnum(endIndex, elements); }
    bool remove(const IBase* object) override { return storage->remove(object); }

    void removeEnum(Enum& elements) override
    {
        for (const Element& element : takeRest(elements))
            remove(element.get());
    }

    void clear() override { storage->clear(); }
    int32_t getCount() const override { return storage->getCount(); }
    bool contains(const IBase* object) const override { return indexOf(object) != noIndex; }
    bool isEmpty() const override { return getCount() == 0; }
    void removeAll() override { clear(); }
    void trimToSize() override { slots().setCapacity(getCount()); }

    void insert(int32_t index, Element object) override { slots().insert(index, std::move(object)); }

    void insertEnum(int32_t index, Enum& elements) override
    {
        const int32_t promised = elements.getCount();
        std::vector<Element> taken;
        try {
            while (promised == unknownCount ? elements.hasMore() : std::ssize(taken) < promised)
                taken.push_back(takeNext(elements));
        } catch (...) {
            insertTaken(index, taken, promised);
            throw;
        }
        insertTaken(index, taken);
    }

    void insertArray(int32_t index, const IArray& other) override { insertTaken(index, copyOf(other)); }

    void insertBefore(const IBase* existing, Element object) override
    {
        slots().insertBefore(existing, std::move(object));
    }

    void insertEnumBefore(const IBase* existing, Enum& elements) override { insertEnum(indexOf(existing), elements); }

    void insertArrayBefore(const IBase* existing, const IArray& other) override
    {
        insertArray(indexOf(existing), other);
    }

    void removeAt(int32_t index) override { storage->removeAt(index); }
    void moveTo(int32_t index, Element object) override { slots().moveTo(index, std::move(object)); }
    void moveElement(int32_t to, int32_t from) override { storage->moveElement(to, from); }
    int32_t indexOf(const IBase* object) const override { return slots().indexOf(object); }
    int32_t indexOfFrom(int32_t start, const IBase* object) const override { return slots().indexOf(object, start); }
    void setCount(int32_t count) override { storage->setCount(count); }
    Object* get(int32_t index) const override { return slots()[index].get(); }
    Object* at(int32_t index) const override { return get(index); }
    void set(int32_t index, Element object) override { slots()[index] = std::move(object); }

    void sort(typename Interface::Comparison compare, void* userData) override
    {
        heapSort(std::span{slots()}, [&](const Element& a, const Element& b) { return compare(&a, &b, userData); });
    }

    void sortNatural(bool ascending) override
    {
        heapSort(std::span{slots()}, [ascending](const Element& a, const Element& b) {
            const int64_t order = compareNaturally(a.get(), b.get());
            return ascending ? order : -order;
        });
    }

    const Element* begin() const override { return storage->begin(); }
    const Element* end() const override { return storage->end(); }

protected:
    template <class Array>
    static std::vector<Element> copyOf(const Array& array)
    {
        return {array.begin(), array.end()};
    }

    /// Opens at least `promised` places, however few elements came.
    void insertTaken(int32_t index, const std::vector<Element>& taken, int32_t promised = 0)
    {
        index = slots().resolve(index);
        slots().insertGap(index, std::max(promised, static_cast<int32_t>(taken.size())));
        std::ranges::copy(taken, slots().begin() + index);
    }

    /// Shared with the enumerators.
    const P<TCleaningSimpleArray<Element>> storage = makeObject<TCleaningSimpleArray<Element>>();

private:
    TSimpleArray<Element>& slots() const { return storage->array; }
};

} // namespace lumo
