#pragma once

#include "foundation/containers/TFrailArray.h"

#include <vector>

namespace lumo {

/// Calls `test(T&)` for the entries from the last to the first, until one answers true. A call may change the list:
/// an entry that has gone is passed over, a new one waits for the next walk, and none is met again for having moved.
/// Each entry is kept alive during its call; the list's owner has to keep itself alive.
template <class T, class Test>
bool anyNewestFirst(const TFrailArray<T>& list, Test test)
{
    // Only compared, never followed: the objects may be gone by their turn.
    std::vector<const IBase*> waiting;
    for (const PFrail<IBase>& entry : *list.entries)
        waiting.push_back(entry.get());

    for (; !waiting.empty(); waiting.pop_back()) {
        const int32_t index = list.entries->array.indexOf(waiting.back());
        if (index == noIndex)
            continue;
        if (const PFrail<T> entry = list.get(index); entry && test(*entry))
            return true;
    }
    return false;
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

} // namespace lumo
