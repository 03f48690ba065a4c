#pragma once

#include "filesystem/types/IFileTypesManager.h"
#include "foundation/containers/IArray.h"
#include "foundation/object/CObject.h"

#include <windows.h>

#include <shellapi.h>
#include <shtypes.h>

namespace lumo::win32 {

/// Filled in by the manager, and left alone once it has been handed out.
class CFileType final : public CObject, public virtual IWin32FileType {
public:
    CFileType() = default;

    /// Takes the type name and the icon index.
    explicit CFileType(const SHFILEINFOW& information) : name(information.szTypeName), iconIndex(information.iIcon) {}

    P<IURI> getIconURI() const override;
    String getName() const override { return name; }
    P<IEnum> getExtensions() const override { return getArrayEnum(extensions); }
    bool isCategory() const override { return category; }
    int32_t getPerceivedType() const override { return perceivedType; }

    /// For a type that has no entry in the system image list.
    void setIconURI(const IURI& uri) { iconURI = uri.clone(); }
    void setName(const String& text) { name = text; }
    void setPerceivedType(int32_t type) { perceivedType = type; }
    void addExtension(const String& extension) { extensions->add(extension.get()); }
    void setCategory(bool isCategory) { category = isCategory; }

    /// Gives a category the member's extensions, and its icon unless the category has a telling one already.
    void addMember(const CFileType& member);

private:
    String name;
    int32_t perceivedType = PERCEIVED_TYPE_UNSPECIFIED;
    const P<IArray> extensions = createArray();
    bool category = false;
    P<IURI> iconURI;
    int32_t iconIndex = -1; ///< In the system image list, whose entry 0 is the icon of an unknown file.
};

} // namespace lumo::win32
