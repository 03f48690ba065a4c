#include "filesystem/types/CFileType.h"

#include "filesystem/icons/IconURIs.h"

namespace lumo::win32 {

P<IURI> CFileType::getIconURI() const
{
    return iconIndex >= 0 ? createSystemIconURI(iconIndex) : iconURI;
}

void CFileType::addMember(const CFileType& member)
{
    if (iconIndex <= 0)
        iconIndex = member.iconIndex;
    extensions->addArray(*member.extensions);
}

} // namespace lumo::win32
