#pragma once

#include "foundation/containers/TSimpleArray.h"
#include "foundation/object/Cast.h"
#include "foundation/object/PFrail.h"

namespace lumo {

class CFrailArrayTemplateBase : public CObject {};

using FrailSimpleArray = TCleaningSimpleArray<PFrail<IBase>>;

inline P<FrailSimpleArray> createFrailSimpleArray()
{
    return makeObject<FrailSimpleArray>();
}

/// A list of listeners, each of which the list may or may not keep alive. It takes no lock.
/// Listeners come and go while they are being told, so a walk (`anyInOrder`, in ListenerWalks.h beside this) notes who
/// was there when it began, and finds each again by identity before telling it.
template <class T>
class TFrailArray final : public CFrailArrayTemplateBase {
public:
    /// The list holds a reference to the listener.
    void add(T* listener) { entries->add({listener, true}); }

    /// The list holds no reference: the listener must be removed before it is destroyed.
    void addFrail(T* listener) { entries->add({listener, false}); }

    /// Removes the listener's first entry; false when there is none.
    bool remove(const T* listener) { return entries->remove(listener); }

    bool contains(const T* listener) const { return entries->array.indexOf(listener) != noIndex; }
    int32_t getCount() const { return entries->getCount(); }

    /// The listener, with a reference for the caller; null when the entry is no `T`. The index is not checked.
    PFrail<T> get(int32_t index) const { return {dynamicCast<T>((*entries)[index].get()), true}; }

    const P<FrailSimpleArray> entries = createFrailSimpleArray();
};

} // namespace lumo
