#pragma once

#include "filesystem/shell/ComOwners.h"
#include "foundation/object/CObject.h"

#include <shtypes.h>

namespace lumo::win32 {

/// Owns one of the shell's item-id lists: items that each begin with their 16-bit length, then a 16-bit zero.
/// The null list (no block) and the empty one (no item) both name the shell's root, the desktop.
///
/// When memory runs out an operation raises `CError` and leaves the list as it was. Takes no lock.
class CItemIDList final : public CObject {
public:
    CItemIDList() = default;

    /// Copies the list, or else adopts it: it must then come from the task allocator.
    CItemIDList(const ITEMIDLIST* list, bool copy);

    explicit CItemIDList(TaskMemory<ITEMIDLIST> list) : idList(std::move(list)) {}
    CItemIDList(const CItemIDList& other) : CItemIDList(other.get(), true) {}
    CItemIDList(CItemIDList&&) = default;
    CItemIDList& operator=(CItemIDList&&) = default;

    bool isNull() const { return !idList; }
    /// False for the null list.
    bool isEmpty() const { return idList && !getFirstItem(); }

    const ITEMIDLIST* get() const { return idList.get(); }
    /// Hands the block to the caller and becomes null.
    [[nodiscard]] ITEMIDLIST* detach() { return idList.release(); }

    /// These two answer null when no item is left.
    const SHITEMID* getFirstItem() const;
    static const SHITEMID* getNextItem(const SHITEMID* item);

    void assign(const ITEMIDLIST* list);
    void assign(const CItemIDList& other) { assign(other.get()); }

    void append(const CItemIDList& other);
    void appendItem(const SHITEMID* item);

    /// False when there is none. Removing the only item leaves the empty list.
    bool removeLastItem();

    /// The root has no parent, and is its own `last`.
    void split(P<CItemIDList>& parent, P<CItemIDList>& last) const;

private:
    const SHITEMID* getLastItem() const;

    TaskMemory<ITEMIDLIST> idList;
};

P<CItemIDList> newItemIDList();
P<CItemIDList> cloneItemIDList(const CItemIDList& other);

} // namespace lumo::win32
