#include "filesystem/shell/CItemIDList.h"

#include "foundation/errors/Errors.h"

#include <algorithm>
#include <span>

namespace lumo::win32 {
namespace {

using Bytes = std::span<const BYTE>;

constexpr size_t terminatorSize = sizeof(SHITEMID::cb);

const BYTE* addressOf(const void* item)
{
    return static_cast<const BYTE*>(item);
}

/// The list without its terminator.
Bytes itemsOf(const ITEMIDLIST* list)
{
    size_t size = 0;
    if (list && list->mkid.cb != 0)
        for (const SHITEMID* item = &list->mkid; item; item = CItemIDList::getNextItem(item))
            size += item->cb;
    return {addressOf(list), size};
}

TaskMemory<ITEMIDLIST> makeList(Bytes head, Bytes tail = {})
{
    auto* const block = static_cast<BYTE*>(CoTaskMemAlloc(head.size() + tail.size() + terminatorSize));
    if (!block)
        throw CError(L"could not allocate memory"_s);
    BYTE* const end = std::ranges::copy(tail, std::ranges::copy(head, block).out).out;
    std::fill_n(end, terminatorSize, 0);
    return TaskMemory<ITEMIDLIST>{reinterpret_cast<ITEMIDLIST*>(block)};
}

} // namespace

CItemIDList::CItemIDList(const ITEMIDLIST* list, bool copy)
{
    if (copy)
        assign(list);
    else
        idList.reset(const_cast<ITEMIDLIST*>(list));
}

const SHITEMID* CItemIDList::getFirstItem() const
{
    return idList && idList->mkid.cb != 0 ? &idList->mkid : nullptr;
}

const SHITEMID* CItemIDList::getNextItem(const SHITEMID* item)
{
    const auto* const next = reinterpret_cast<const SHITEMID*>(addressOf(item) + item->cb);
    return next->cb != 0 ? next : nullptr;
}

const SHITEMID* CItemIDList::getLastItem() const
{
    const SHITEMID* last = nullptr;
    for (const SHITEMID* item = getFirstItem(); item; item = getNextItem(item))
        last = item;
    return last;
}

void CItemIDList::assign(const ITEMIDLIST* list)
{
    idList = list ? makeList(itemsOf(list)) : nullptr;
}

void CItemIDList::append(const CItemIDList& other)
{
    idList = makeList(itemsOf(get()), itemsOf(other.get()));
}

void CItemIDList::appendItem(const SHITEMID* item)
{
    idList = makeList(itemsOf(get()), {addressOf(item), item->cb});
}

bool CItemIDList::removeLastItem()
{
    const SHITEMID* const last = getLastItem();
    if (last)
        idList = makeList({addressOf(get()), addressOf(last)});
    return last != nullptr;
}

void CItemIDList::split(P<CItemIDList>& parent, P<CItemIDList>& last) const
{
    P<CItemIDList> rest = cloneItemIDList(*this);
    P<CItemIDList> item;
    if (rest->removeLastItem()) {
        item = newItemIDList();
        item->appendItem(getLastItem());
    } else {
        std::swap(item, rest);
    }
    // Only now: either result may hold the last reference to this list.
    parent = std::move(rest);
    last = std::move(item);
}

P<CItemIDList> newItemIDList()
{
    return makeObject<CItemIDList>();
}

P<CItemIDList> cloneItemIDList(const CItemIDList& other)
{
    return makeObject<CItemIDList>(other);
}

} // namespace lumo::win32
