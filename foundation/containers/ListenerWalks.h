#pragma once

#include "foundation/containers/TFrailArray.h"

#include <algorithm>
#include <vector>

namespace lumo {

enum class WalkOrder { newestFirst, oldestFirst };

/// Calls `test(T&)` for the entries in the given order, until one answers true. A call may change the list: an entry
/// that has gone is passed over, a new one waits for the next walk, and none is met again for having moved. Each
/// entry is kept alive during its call; the list's owner has to keep itself alive.
template <WalkOrder order, class T, class Test>
bool anyInOrder(const TFrailArray<T>& list, Test test)
{
    // Only compared, never followed: the objects may be gone by their turn.
    std::vector<const IBase*> waiting;
    for (const PFrail<IBase>& entry : *list.entries)
        waiting.push_back(entry.get());
    if constexpr (order == WalkOrder::newestFirst)
        std::ranges::reverse(waiting);

    for (const IBase* const identity : waiting) {
        const int32_t index = list.entries->array.indexOf(identity);
        if (index == noIndex)
            continue;
        if (const PFrail<T> entry = list.get(index); entry && test(*entry))
            return true;
    }
    return false;
}

/// From the last entry to the first, as `anyInOrder` walks.
template <class T, class Test>
bool anyNewestFirst(const TFrailArray<T>& list, Test test)
{
    return anyInOrder<WalkOrder::newestFirst>(list, test);
}

/// The same walk to its end.
template <class T, class Visit>
void forEachNewestFirst(const TFrailArray<T>& list, Visit visit)
{
    anyNewestFirst(list, [&](T& entry) {
        visit(entry);
        return false;
    });
}

/// From the first entry to the last, to its end.
template <class T, class Visit>
void forEachOldestFirst(const TFrailArray<T>& list, Visit visit)
{
    anyInOrder<WalkOrder::oldestFirst>(list, [&](T& entry) {
        visit(entry);
        return false;
    });
}

} // namespace lumo
