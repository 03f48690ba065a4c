/*
 * Answers questions about "file" and shell id URIs: their roots, ancestors, folder contents, file
 * objects and icon. The scheme decides the route, since "file" URIs lead to objects that work on
 * paths and shell ids to the shell's functions. Where an item has both forms, the "file" form is
 * preferred. Apart from the destructor, the methods here change no member.
 */
#include "filesystem/CFileSystem.h"

#include "filesystem/FileURI.h"
#include "filesystem/files/CFileInformation.h"
#include "filesystem/files/CFileSystemFileObject.h"
#include "filesystem/files/CFileSystemFolderCursor.h"
#include "filesystem/icons/IIconFactory.h"
#include "filesystem/shell/ShellIdURI.h"
#include "filesystem/shell/ShellObjects.h"
#include "foundation/containers/IArray.h"
#include "foundation/errors/URIErrors.h"

#include <shlobj.h>

#include <algorithm>
#include <array>

namespace lumo::win32 {
namespace {

constexpr int32_t iconSize = 16;

/// Three shapes above a drive with its light on.
// clang-format off
constexpr std::string_view iconPicture =
    "                "
    "            b   "
    " rrrr  yy   b   "
    " rrrr yyyy bbb  "
    " rrrr yyyy bbb  "
    " rrrr  yy bbbbb "
    "                "
    "                "
    "  ############  "
    " #............# "
    "################"
    "#..............#"
    "#..........gg..#"
    "#..............#"
    "################"
    "                ";
// clang-format on
static_assert(iconPicture.size() == iconSize * iconSize);

/// 0xAARRGGBB, which in memory is blue, green, red, alpha.
constexpr uint32_t toPixel(char colour)
{
    switch (colour) {
    case 'r': return 0xFFD94032;
    case 'y': return 0xFFF2B824;
    case 'b': return 0xFF2F6FD0;
    case 'g': return 0xFF28C840;
    case '#': return 0xFF606060;
    case '.': return 0xFFC8C8C8;
    // A space in the picture ends here: alpha 0, a fully transparent pixel.
    default: return 0;
    }
}

/// Empty when the shell cannot name its root.
P<IConstArray> listRoots()
{
    const P<IConstArray> roots = createConstArray();
    if (const P<IURI> desktop = getSpecialFolderShellIdURI(CSIDL_DESKTOP))
        roots->add(desktop);
    return roots;
}

/// A "file" URI if the item has a path.
PC<IURI> toFolderURI(const CItemIDList& list)
{
    const P<IURI> shellId = createShellIdURI(list, true);
    // makeFileURI throws for an item without a path, such as a purely virtual folder. That is an
    // expected answer here, so the shell id is returned instead.
    try {
        return makeFileURI(*shellId);
    } catch (const CException&) {
        return shellId;
    }
}

} // namespace

CFileSystem::CFileSystem(const FileSystemFunctions& functions) : functions(functions) {}

CFileSystem::~CFileSystem()
{
    // copyWithProgress gives CopyFileExW the address of this flag, which Windows watches during a
    // copy; setting it makes the copy break off.
    cancelCopies = TRUE;
    if (messageWindow)
        messageWindow->removeListener(*this);
}

bool CFileSystem::canHandle(const IURI& uri) const
{
    return uri.isScheme(L"file"_s) || uri.isScheme(shellIdScheme);
}

bool CFileSystem::isVirtual(const IURI& uri) const
{
    // Every scheme but "file" counts as virtual, even one that canHandle refuses.
    return !uri.isScheme(L"file"_s);
}

P<IConstEnum> CFileSystem::getRootURIs() const
{
    return getArrayEnum(listRoots());
}

P<IConstEnum> CFileSystem::getAncestorURIs(const IURI& uri) const
{
    if (!canHandle(uri))
        throw CURITypeNotSupportedError();
    const P<CItemIDList> list = uriToItemIDList(uri);
    // The desktop comes first, as the root of every shell path.
    const P<IConstArray> ancestors = listRoots();
    CItemIDList prefix;
    // The prefix grows by one item per turn: for items A, B and C it adds A, then A B, then A B C.
    // The last entry is therefore the item of `uri` itself, and a list without items leaves only
    // the root.
    for (const SHITEMID* item = list->getFirstItem(); item; item = CItemIDList::getNextItem(item)) {
        prefix.appendItem(item);
        ancestors->add(toFolderURI(prefix));
    }
    return getArrayEnum(ancestors);
}

P<IFileObjectCursor> CFileSystem::getFolderCursor(const IURI& folder, const String& pattern) const
{
    // Going through makeFileURI admits a shell id too, provided that it stands for something with
    // a path.
    return makeObject<CFileSystemFolderCursor>(*makeFileURI(folder), pattern);
}

P<IFileObjectCursor> CFileSystem::getShellFolderCursor(const IURI& folder) const
{
    return createShellFolderCursor(folder);
}

P<IFileObject> CFileSystem::getFileObject(const IURI& uri) const
{
    if (isVirtual(uri))
        return createShellFileObject(uri);
    return makeObject<CFileSystemFileObject>(uri);
}

P<IURI> CFileSystem::getIconURI() const
{
    std::array<uint32_t, iconPicture.size()> pixels;
    std::ranges::transform(iconPicture, pixels.begin(), toPixel);
    // The second argument is the length of a row in bytes: 16 pixels of 4 bytes make 64.
    return getIconFactory()->createEmbeddedIconURI(pixels.data(), iconSize * sizeof(uint32_t), iconSize);
}

P<IFileInformation> CFileSystem::getFileInformation(const IURI& uri) const
{
    return makeObject<CFileInformation>(uri);
}

P<IFileSystem> createFileSystem()
{
    return makeObject<CFileSystem>();
}

} // namespace lumo::win32
