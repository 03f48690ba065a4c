#pragma once

#include "filesystem/icons/IIconFactory.h"
#include "foundation/object/CObject.h"
#include "foundation/win32/UniqueHandle.h"

namespace lumo::win32 {

using IconHandle = UniqueHandle<HICON, DestroyIcon>;
using BitmapHandle = UniqueHandle<HBITMAP, DeleteObject>;

class IWin32Icon : public virtual IIcon {
public:
    /// Good for as long as this object lives.
    virtual HICON getHandle() const = 0;
};

class CIcon final : public CObject, public virtual IWin32Icon {
public:
    CIcon(HICON handle, bool owns) : handle(handle), owner(owns ? handle : nullptr) {}
    explicit CIcon(IconHandle icon) : handle(icon.get()), owner(std::move(icon)) {}

    IconSize getSize() const override;
    HICON getHandle() const override { return handle; }

private:
    const HICON handle;
    const IconHandle owner;
};

} // namespace lumo::win32
