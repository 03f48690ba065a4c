#include "filesystem/shell/ShellIdURI.h"

#include "foundation/errors/URIErrors.h"
#include "foundation/memory/ByteCount.h"
#include "foundation/text/Hex.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/CURI.h"

#include <cstring>
#include <limits>
#include <string>

namespace lumo::win32 {
namespace {

using ItemLength = decltype(SHITEMID::cb);

constexpr int32_t lengthSize = sizeof(ItemLength);

void writeLength(IMemoryBlock& list, int32_t offset, ItemLength length)
{
    std::memcpy(list.getData() + offset, &length, lengthSize);
}

/// False when the item is longer than its length can say.
bool appendDecodedItem(IMemoryBlock& list, const String& segment)
{
    const int32_t start = list.getSize();
    hexDecode(segment, list, start + lengthSize);
    const int32_t length = list.getSize() - start;
    writeLength(list, start, static_cast<ItemLength>(length));
    return length <= std::numeric_limits<ItemLength>::max();
}

} // namespace

P<IURI> createShellIdURI(const CItemIDList& list, bool trailingSlash)
{
    std::wstring path;
    for (const SHITEMID* item = list.getFirstItem(); item; item = CItemIDList::getNextItem(item))
        path.append(L"/").append(WideText(hexEncode(item->abID, item->cb - lengthSize)).view());
    // A last item without data ends the text in "/", which the reader drops as a folder's; a second one keeps the item.
    if (path.size() > 1 && path.ends_with(L'/'))
        path += L'/';
    if (path.empty() || (trailingSlash && !path.ends_with(L'/')))
        path += L'/';
    // So would a first one begin it with "//", which reads as an authority; an empty one in front keeps the path.
    const wchar_t* const authority = path.starts_with(L"//") ? L"//" : L"";
    return makeObject<CURI>(makeWCharString(shellIdScheme + (L':' + (authority + path))));
}

P<CItemIDList> parseShellIdURI(const IURI& uri)
{
    if (!uri.isScheme(shellIdScheme))
        throw CURITypeNotSupportedError(&uri);

    const String path = uri.getPath();
    if (!path.startsWith(L"/"))
        throw CURIFormatError(&uri);
    const int32_t end = path.getLength() - (uri.isFolder() ? 1 : 0);
    if (end <= 1)
        return newItemIDList();

    const String segments = path.substring(1, end);
    const P<IMemoryBlock> list = createMemoryBlock(0);
    list->reserve(checkedByteCount(int64_t{lengthSize} * (end + 1))); // No character gives more than an empty item.
    StringPosition position{0, 0};
    while (const P<IString> segment = segments->nextToken(position, uint32_t{'/'}))
        if (!appendDecodedItem(*list, segment))
            throw CURIFormatError(&uri);

    const int32_t size = list->getSize();
    list->setSize(size + lengthSize);
    writeLength(*list, size, 0);
    return makeObject<CItemIDList>(reinterpret_cast<const ITEMIDLIST*>(list->getConstData()), true);
}

} // namespace lumo::win32
