#pragma once

#include "foundation/io/IURI.h"

#include <cstdint>

namespace lumo {

struct IconSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const IconSize&) const = default;
};

class IIcon : public virtual IBase {
public:
    /// In pixels; 0 by 0 when the system cannot tell.
    virtual IconSize getSize() const = 0;
};

/// The two standard icons that stand in for a file type's own.
constexpr int32_t standardDocumentIcon = 1;
constexpr int32_t standardProgramIcon = 2;

/// Icons travel as URIs, which can be kept and compared, and become pictures only here.
///
///     winsysicon:5                        an entry of the system image list
///     iconfile:///C:/a.ico#-1             an icon file; any other index picks one of the file's icons
///     winresicon:shell32.dll,-3           a file's icon by position or, when negative, by resource id
///     embeddedresourceicon:EAAAABAA...    width, rows and pixels in Base64
///     winHandle:/65579                    an icon handle
///     winModRes://4194304/*101            a resource of a loaded module, or of the program; "*" stands for "#"
///     file:///C:/a.ico                    an icon file
class IIconFactory : public virtual IBase {
public:
    /// Never null. Raises `CParseError` for a number that is none, `CEndOfStreamError` for an embedded icon that is
    /// cut short, and `CError` for any other URI that gives no icon.
    virtual P<IIcon> loadIcon(const IURI& uri) const = 0;

    /// Numbers other than 0 to 12 give the icon of an unknown file.
    virtual P<IURI> getStandardIconURI(int32_t number) const = 0;

    /// `pixels` is the top row, four bytes to a pixel: blue, green, red, alpha. Each next row lies `stride` bytes
    /// further, or back when that is negative; rows have no padding.
    virtual P<IURI> createEmbeddedIconURI(const void* pixels, int32_t stride, int32_t rows) const = 0;
};

const P<IIconFactory>& getIconFactory();

} // namespace lumo
