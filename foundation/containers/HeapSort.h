#pragma once

#include <cstddef>
#include <span>
#include <utility>

namespace lumo {

/// Sorts ascending by a three-way comparison. Unlike the standard algorithms it only ever swaps, so a comparison
/// that throws or contradicts itself loses no element, and ties fall the same way with every compiler.
template <class T, class Compare>
void heapSort(std::span<T> items, Compare compare)
{
    const auto siftDown = [&](size_t parent, size_t count) {
        for (size_t child = 2 * parent + 1; child < count; parent = child, child = 2 * parent + 1) {
            if (child + 1 < count && compare(items[child + 1], items[child]) > 0)
                ++child;
            if (compare(items[parent], items[child]) >= 0)
                return;
            std::swap(items[parent], items[child]);
        }
    };

    for (size_t parent = items.size() / 2; parent-- > 0;)
        siftDown(parent, items.size());
    for (size_t count = items.size(); count-- > 1;) {
        std::swap(items[0], items[count]);
        siftDown(0, count);
    }
}

} // namespace lumo
