#pragma once

#include "filesystem/types/CFileType.h"
#include "foundation/sync/Mutex.h"

#include <shlwapi.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumo::win32 {

/// The calls through which the manager learns about file types.
struct FileTypeFunctions {
    decltype(&RegEnumKeyExW) enumKey = RegEnumKeyExW;
    decltype(&SHGetFileInfoW) getFileInfo = SHGetFileInfoW;
    decltype(&AssocQueryStringW) queryAssociation = AssocQueryStringW;
    decltype(&AssocGetPerceivedType) getPerceivedType = findGetPerceivedType(); ///< Null where Windows lacks it.

    static decltype(&AssocGetPerceivedType) findGetPerceivedType();
};

/// Holds its lock neither while it asks the shell nor while a visitor runs: both may call back.
class CFileTypesManager final : public CObject, public virtual IFileTypesManager {
public:
    explicit CFileTypesManager(const FileTypeFunctions& windows = {}) : windows(windows) {}

    bool enumFileTypes(IFileTypeVisitor* visitor, int32_t cookie) override;
    P<IFileType> getFileTypeForExtension(const String& extension) override;
    P<IFileType> getFileTypeForURI(const IURI& uri) override;

    /// The null string for a perceived type that has no category.
    static String getCategoryName(int32_t perceivedType);

private:
    using Table = std::vector<P<CFileType>>;
    struct Scan;

    bool scanRegistry(Scan& scan) const;
    static bool addCategory(Scan& scan, int32_t perceivedType);
    P<CFileType> describeRegisteredExtension(const wchar_t* extension) const;

    P<CFileType> describeExtension(const String& extension) const;
    bool queryType(const String& name, DWORD attributes, SHFILEINFOW& information) const;
    String queryAssociation(const String& extension, ASSOCF flags, ASSOCSTR what) const;

    /// The cached type of that name, or else the one that `describe` makes.
    template <class Describe>
    P<IFileType> lookUp(const String& name, Describe describe);

    const FileTypeFunctions windows;
    const P<IMutex> mutex = createMutex();
    std::optional<Table> table;
    std::map<std::wstring, P<IFileType>> cache; ///< By extension or by path, in lower case.
};

} // namespace lumo::win32
