#pragma once

#include "filesystem/icons/CIcon.h"
#include "io/uri/CURI.h"

// The makers of icon URIs. `IIconFactory` describes the schemes.

namespace lumo::win32 {

constexpr const wchar_t* systemIconScheme = L"winsysicon";
constexpr const wchar_t* iconFileScheme = L"iconfile";
constexpr const wchar_t* resourceIconScheme = L"winresicon";
constexpr const wchar_t* embeddedIconScheme = L"embeddedresourceicon";
constexpr const wchar_t* iconHandleScheme = L"winHandle";
constexpr const wchar_t* moduleIconScheme = L"winModRes";

/// Owns its icon until the icon is loaded from it. Its clones are plain URIs that own nothing.
class CWin32IconHandleURI final : public CURI {
public:
    explicit CWin32IconHandleURI(IconHandle icon);

    /// Empty from the second call on. The URI's text stays.
    IconHandle takeHandle() const { return std::move(icon); }

private:
    mutable IconHandle icon;
};

P<IURI> createSystemIconURI(int32_t index);
P<IURI> createIconFileURI(const String& path, int32_t index);

/// The URI owns the handle from now on.
P<IURI> createIconHandleURI(HICON handle);

} // namespace lumo::win32
