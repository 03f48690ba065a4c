#include "io/stores/CRegistryValueStoreFactory.h"

#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/text/StringConversion.h"
#include "io/stores/CRegistryValueStore.h"

namespace lumo::win32 {
namespace {

HKEY findRootKey(std::wstring_view name)
{
    const std::pair<std::wstring_view, HKEY> rootKeys[] = {
        {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {L"HKEY_USERS", HKEY_USERS},
    };
    for (const auto& [rootName, key] : rootKeys) {
        if (rootName == name)
            return key;
    }
    throw CError(localize("lumo.win32.CRegistryValueStore.unknownBaseKey"_s, L"Unknown registry base key: %KEY%"_s)
                     .replaceAll(L"%KEY%", makeWCharString(name)));
}

} // namespace

P<IValueStore> CRegistryValueStoreFactory::openValueStore(const IURI& uri, OpenMode mode)
{
    if (!uri.isScheme(L"registry"_s))
        return nullptr;

    const WideText text{uri.getPath()};
    const std::wstring_view path = text.view();
    const size_t slash = path.find(L'/');
    const String subKey = slash == path.npos ? String{} : makeWCharString(path.substr(slash + 1));
    return makeObject<CRegistryValueStore>(findRootKey(path.substr(0, slash)), subKey.replaceAll(L"/", L"\\"), mode);
}

} // namespace lumo::win32
