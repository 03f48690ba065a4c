#pragma once

#include "filesystem/icons/IIconFactory.h"
#include "foundation/object/CObject.h"

#include <windows.h>

#include <commctrl.h>

namespace lumo::win32 {

/// Loads icons in the system's small size. Never changes once it is made.
class CIconFactory final : public CObject, public virtual IIconFactory {
public:
    CIconFactory();

    /// With NT 6.0 most of the standard icons moved to another module.
    explicit CIconFactory(bool isNewShell);

    P<IIcon> loadIcon(const IURI& uri) const override;
    P<IURI> getStandardIconURI(int32_t number) const override;
    P<IURI> createEmbeddedIconURI(const void* pixels, int32_t stride, int32_t rows) const override;

private:
    /// Null when the URI gives no icon.
    P<IIcon> findIcon(const IURI& uri) const;

    const HIMAGELIST systemImageList; ///< Belongs to the shell.
    const bool isNewShell;
};

} // namespace lumo::win32
