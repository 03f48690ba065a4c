#include "filesystem/icons/CIcon.h"

#include <cstdlib>

namespace lumo::win32 {

IconSize CIcon::getSize() const
{
    ICONINFO parts{};
    if (!GetIconInfo(handle, &parts))
        return {};
    const BitmapHandle colour{parts.hbmColor};
    const BitmapHandle mask{parts.hbmMask};

    BITMAP bitmap{};
    GetObjectW(colour ? colour.get() : mask.get(), sizeof bitmap, &bitmap);
    // A monochrome icon keeps two pictures in its mask, one above the other.
    const int32_t pictures = colour ? 1 : 2;
    return {std::abs(int32_t{bitmap.bmWidth}), std::abs(int32_t{bitmap.bmHeight}) / pictures};
}

} // namespace lumo::win32
