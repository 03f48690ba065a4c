#pragma once

#include "foundation/object/CObject.h"

#include <cstdint>
#include <forward_list>
#include <utility>
#include <vector>

namespace lumo {

class CSimpleHashTableTemplateBase : public CObject {};

/// A chained hash table. A key offers `key->hashCode()` and `==`.
template <class Key, class Value>
class TSimpleHashTable final : public CSimpleHashTableTemplateBase {
public:
    /// Null when the key is absent. The pointer is good until the key is removed.
    Value* find(const Key& key)
    {
        if (buckets.empty())
            return nullptr;
        const uint32_t hash = hashOf(key);
        for (Node& node : chainOf(hash))
            if (node.hash == hash && node.key == key)
                return &node.value;
        return nullptr;
    }

    /// The key must be absent.
    void add(Key key, Value value)
    {
        if (entryCount + 1 >= static_cast<double>(buckets.size()) * loadFactor)
            grow();
        const uint32_t hash = hashOf(key);
        chainOf(hash).push_front({hash, std::move(key), std::move(value)});
        ++entryCount;
    }

    /// False when the key is absent.
    bool remove(const Key& key)
    {
        const Value* value = find(key);
        if (!value)
            return false;
        --entryCount;
        chainOf(hashOf(key)).remove_if([value](const Node& node) { return &node.value == value; });
        return true;
    }

    /// Frees the buckets too. The values go when the table is already empty: their destructors may look here.
    void clear()
    {
        entryCount = 0;
        std::vector<Chain>{}.swap(buckets);
    }

    template <class Visitor>
    void forEachValue(Visitor visit) const
    {
        for (const Chain& chain : buckets)
            for (const Node& node : chain)
                visit(node.value);
    }

private:
    static constexpr size_t firstBucketCount = 10;
    static constexpr double loadFactor = 0.8;
    static constexpr size_t growthFactor = 2;

    struct Node {
        uint32_t hash;
        Key key;
        Value value;
    };
    using Chain = std::forward_list<Node>;

    static uint32_t hashOf(const Key& key) { return static_cast<uint32_t>(key->hashCode()); }
    Chain& chainOf(uint32_t hash) { return buckets[hash % buckets.size()]; }

    void grow()
    {
        const size_t bucketCount = buckets.empty() ? firstBucketCount : buckets.size() * growthFactor;
        for (Chain& oldChain : std::exchange(buckets, std::vector<Chain>(bucketCount))) {
            while (!oldChain.empty()) {
                Chain& chain = chainOf(oldChain.front().hash);
                chain.splice_after(chain.before_begin(), oldChain, oldChain.before_begin());
            }
        }
    }

    std::vector<Chain> buckets;
    int32_t entryCount = 0;
};

} // namespace lumo
