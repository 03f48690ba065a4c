#include "filesystem/types/CFileTypesManager.h"

#include "filesystem/icons/IconURIs.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/Library.h"
#include "io/uri/IPathes.h"

#include <algorithm>

namespace lumo::win32 {
namespace {

struct Category {
    int32_t perceivedType;
    const wchar_t* key;
    const wchar_t* name;
};

/// In the order of the enumeration.
constexpr Category categories[] = {
    {PERCEIVED_TYPE_IMAGE, L"lumo.CFileTypesManager.ImageFiles", L"Image Files"},
    {PERCEIVED_TYPE_AUDIO, L"lumo.CFileTypesManager.AudioFiles", L"Audio Files"},
    {PERCEIVED_TYPE_VIDEO, L"lumo.CFileTypesManager.VideoFiles", L"Video Files"},
    {PERCEIVED_TYPE_TEXT, L"lumo.CFileTypesManager.TextFiles", L"Text Files"},
    {PERCEIVED_TYPE_COMPRESSED, L"lumo.CFileTypesManager.CompressedFiles", L"Compressed Files"},
    {PERCEIVED_TYPE_SYSTEM, L"lumo.CFileTypesManager.SystemFiles", L"System Files"},
};

constexpr DWORD keyNameCapacity = 512;
constexpr DWORD longestExtension = 256;
constexpr DWORD associationCapacity = 1024;

P<CFileType> makeFileType(const SHFILEINFOW& information, const String& extension)
{
    P<CFileType> type = makeObject<CFileType>(information);
    type->addExtension(extension);
    return type;
}

/// A location is a file and an icon index: "C:\app.exe,1".
P<CFileType> makeFileType(const String& name, const String& iconLocation, const String& extension)
{
    if (name.isEmpty() || iconLocation.isEmpty())
        return nullptr;
    P<CFileType> type = makeObject<CFileType>();
    type->addExtension(extension);
    type->setName(name);
    type->setIconURI(*createURI(resourceIconScheme, pathToURI(iconLocation)->getPath()));
    return type;
}

String getStandardIconLocation(int32_t number)
{
    return getIconFactory()->getStandardIconURI(number)->getPath();
}

} // namespace

decltype(&AssocGetPerceivedType) FileTypeFunctions::findGetPerceivedType()
{
    return findFunction<decltype(AssocGetPerceivedType)>(GetModuleHandleW(L"shlwapi.dll"), "AssocGetPerceivedType");
}

/// One enumeration, and the entries that it has passed.
struct CFileTypesManager::Scan {
    IFileTypeVisitor* visitor;
    int32_t cookie;
    Table entries;

    bool add(const P<CFileType>& type)
    {
        entries.push_back(type);
        return !visitor || visitor->visitFileType(*type, cookie);
    }
};

bool CFileTypesManager::enumFileTypes(IFileTypeVisitor* visitor, int32_t cookie)
{
    const std::optional<Table> known = [this] {
        const MutexLock lock{mutex};
        return table;
    }();

    Scan scan{visitor, cookie, {}};
    if (known)
        return std::ranges::all_of(*known, [&](const P<CFileType>& type) { return scan.add(type); });
    if (!scanRegistry(scan))
        return false;

    const MutexLock lock{mutex};
    if (!table)
        table = std::move(scan.entries);
    return true;
}

bool CFileTypesManager::scanRegistry(Scan& scan) const
{
    for (DWORD index = 0;; ++index) {
        wchar_t name[keyNameCapacity] = {};
        DWORD length = keyNameCapacity;
        if (windows.enumKey(HKEY_CLASSES_ROOT, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        if (length < 2)
            continue;
        if (name[0] != L'.') // The extensions sort before all other classes.
            break;
        name[longestExtension] = L'\0';
        if (!scan.add(describeRegisteredExtension(name)))
            return false;
    }
    return std::ranges::all_of(categories, [&](const Category& kind) { return addCategory(scan, kind.perceivedType); });
}

P<CFileType> CFileTypesManager::describeRegisteredExtension(const wchar_t* extension) const
{
    SHFILEINFOW information{};
    queryType(extension, FILE_ATTRIBUTE_NORMAL, information);
    P<CFileType> type = makeFileType(information, extension);

    PERCEIVED perceived{};
    PERCEIVEDFLAG source{};
    if (windows.getPerceivedType && windows.getPerceivedType(extension, &perceived, &source, nullptr) == S_OK)
        type->setPerceivedType(perceived);
    return type;
}

bool CFileTypesManager::addCategory(Scan& scan, int32_t perceivedType)
{
    const P<CFileType> category = makeObject<CFileType>();
    category->setName(getCategoryName(perceivedType));
    category->setPerceivedType(perceivedType);
    category->setCategory(true);
    for (const P<CFileType>& type : scan.entries)
        if (type->getPerceivedType() == perceivedType)
            category->addMember(*type);
    return !category->getExtensions()->hasMore() || scan.add(category);
}

String CFileTypesManager::getCategoryName(int32_t perceivedType)
{
    const auto* const category = std::ranges::find(categories, perceivedType, &Category::perceivedType);
    return category != std::end(categories) ? localize(category->key, category->name) : nullString;
}

template <class Describe>
P<IFileType> CFileTypesManager::lookUp(const String& name, Describe describe)
{
    const std::wstring key{WideText(name.toLower()).view()};
    {
        const MutexLock lock{mutex};
        if (const auto found = cache.find(key); found != cache.end())
            return found->second;
    }

    const P<IFileType> type = describe();
    if (!type)
        return nullptr;
    // Another thread may have been quicker. Its type stands, so that a name has only one.
    const MutexLock lock{mutex};
    return cache.try_emplace(key, type).first->second;
}

P<IFileType> CFileTypesManager::getFileTypeForExtension(const String& extension)
{
    return lookUp(extension, [&] { return describeExtension(extension); });
}

P<IFileType> CFileTypesManager::getFileTypeForURI(const IURI& uri)
{
    const String extension = uri.getExtension().toLower();
    if (!uri.isFolder() && extension != L".exe" && extension != L".lnk")
        return getFileTypeForExtension(extension);

    const String path = uriToPath(uri, false);
    const auto describe = [&]() -> P<IFileType> {
        SHFILEINFOW information{};
        const DWORD attributes = uri.isFolder() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        return queryType(path, attributes, information) ? makeFileType(information, extension) : nullptr;
    };
    // In the cache the empty name belongs to the files that have no extension.
    return path.isEmpty() ? describe() : lookUp(path, describe);
}

P<CFileType> CFileTypesManager::describeExtension(const String& extension) const
{
    const String name = queryAssociation(extension, 0, ASSOCSTR_FRIENDLYDOCNAME);
    if (name.isNull())
        return nullptr;
    if (extension->equalsIgnoreCase(L".exe")) // Its registered icon is "%1": that of each program.
        return makeFileType(name, getStandardIconLocation(standardProgramIcon), extension);

    const String location = queryAssociation(extension, ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_DEFAULTICON);
    if (!location.isNull())
        return makeFileType(name, location.replaceAll(L"\"", L"").replaceAll(L"'", L""), extension);

    const String pattern = (extension.startsWith(L"*") ? extension : L"*" + extension).toLower();
    if (SHFILEINFOW information{}; queryType(pattern, FILE_ATTRIBUTE_NORMAL, information) && information.iIcon > 0)
        return makeFileType(information, extension);
    return makeFileType(name, getStandardIconLocation(standardDocumentIcon), extension);
}

bool CFileTypesManager::queryType(const String& name, DWORD attributes, SHFILEINFOW& information) const
{
    constexpr UINT flags = SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES | SHGFI_SMALLICON;
    return windows.getFileInfo(WideText(name).c_str(), attributes, &information, sizeof information, flags) != 0;
}

String CFileTypesManager::queryAssociation(const String& extension, ASSOCF flags, ASSOCSTR what) const
{
    wchar_t text[associationCapacity + 1] = {};
    DWORD capacity = associationCapacity;
    const HRESULT result = windows.queryAssociation(ASSOCF_INIT_DEFAULTTOSTAR | flags, what,
                                                    WideText(extension).c_str(), nullptr, text, &capacity);
    return SUCCEEDED(result) ? String(text) : nullString;
}

} // namespace lumo::win32

const lumo::P<lumo::IFileTypesManager>& lumo::getFileTypesManager()
{
    return getDefaultService<IFileTypesManager, win32::CFileTypesManager>();
}
