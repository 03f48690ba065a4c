/*
 * Stands in for a shell folder, so that tests decide what the shell answers. bindAt() wraps the
 * fake in a CShellFolder; from there EnumObjects() hands out the same object as enumerator, and
 * QueryInterface() and GetUIObjectOf() hand it out as icon source. Item ids carry an index into
 * the items, through which later calls find their answers. References are counted but never free
 * the object, and the destructor checks that they were all returned. Folders and cursors bound to
 * it must therefore be gone before it is.
 */
#pragma once

#include "filesystem/shell/CShellFolder.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <vector>

namespace support {

/// A shell folder, its enumerator and its icon sources in one object on the test's stack. The data of an item's id is
/// one byte: its index.
struct FakeShellFolder final : IShellFolder, IEnumIDList, IShellIcon, IExtractIconW {
    struct Item {
        SFGAOF attributes;
        const wchar_t* name; ///< Null when asking for it fails.
        // A negative index makes GetIconOf() report that it has no icon.
        int iconIndex = -1;
        // When null, GetIconLocation() reports no location.
        const wchar_t* iconFile = nullptr;
    };

    explicit FakeShellFolder(std::vector<Item> items) : items(std::move(items)) {}
    ~FakeShellFolder() { EXPECT_EQ(references, 0u); }

    lumo::P<lumo::win32::CShellFolder> bindAt(const lumo::win32::CItemIDList& list)
    {
        // The ComPointer takes over this reference without adding its own; otherwise the count
        // would not be back at zero in the destructor.
        AddRef();
        return lumo::makeObject<lumo::win32::CShellFolder>(list, lumo::win32::ComPointer<IShellFolder>{this});
    }

    std::vector<Item> items;
    // Any value but S_OK is returned from EnumObjects() without an enumerator.
    HRESULT enumerationResult = S_OK;
    int iconRequests = 0;

private:
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    // Nothing is deleted at zero, because the object lives on the stack.
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP QueryInterface(const IID& id, void** result) override
    {
        return id == IID_IShellIcon ? handOut<IShellIcon>(result) : E_NOINTERFACE;
    }

    STDMETHODIMP EnumObjects(HWND, SHCONTF flags, IEnumIDList** result) override
    {
        EXPECT_EQ(flags, 0xE0u);
        return enumerationResult == S_OK ? handOut<IEnumIDList>(result) : enumerationResult;
    }

    STDMETHODIMP Next(ULONG, ITEMIDLIST** result, ULONG*) override
    {
        // The position is never set back, so one fake can be enumerated once. A second run needs a
        // new fake.
        if (next == items.size())
            return S_FALSE;
        // One item and the end mark: length 3 in two bytes, which counts itself and the index
        // byte, then a length of 0. The caller gets a copy that it must free.
        const BYTE list[] = {3, 0, next++, 0, 0};
        *result = ILClone(reinterpret_cast<const ITEMIDLIST*>(list));
        return S_OK;
    }

    // Leaves the attributes that were both asked for and set in the item. The first id is the one
    // looked at.
    STDMETHODIMP GetAttributesOf(UINT, const ITEMIDLIST** ids, SFGAOF* mask) override
    {
        *mask &= find(*ids).attributes;
        return S_OK;
    }

    STDMETHODIMP GetDisplayNameOf(const ITEMIDLIST* id, SHGDNF, STRRET* name) override
    {
        name->uType = STRRET_WSTR;
        // The copy comes from the COM task allocator, as the receiver of a STRRET_WSTR is expected
        // to free it there.
        return find(id).name ? SHStrDupW(find(id).name, &name->pOleStr) : E_FAIL;
    }

    // An open icon is the next index, so an item with 7 answers 8. The call is counted even when
    // it finds nothing.
    STDMETHODIMP GetIconOf(const ITEMIDLIST* id, UINT flags, int* index) override
    {
        ++iconRequests;
        *index = find(id).iconIndex + (flags == GIL_OPENICON);
        return find(id).iconIndex >= 0 ? S_OK : S_FALSE;
    }

    STDMETHODIMP GetUIObjectOf(HWND, UINT, const ITEMIDLIST** ids, const IID& id, UINT*, void** result) override
    {
        // Remembered for GetIconLocation(), which gets no id. The extractor is this same object,
        // so it answers for the item asked about last.
        iconFile = find(*ids).iconFile;
        return id == IID_IExtractIconW ? handOut<IExtractIconW>(result) : E_NOINTERFACE;
    }

    STDMETHODIMP GetIconLocation(UINT, PWSTR file, UINT, int* index, UINT*) override
    {
        *index = 4;
        // wcscpy returns its target, which is not null, so the result depends on iconFile alone.
        return iconFile && wcscpy(file, iconFile) ? S_OK : S_FALSE;
    }

    STDMETHODIMP ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, ITEMIDLIST**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP BindToObject(const ITEMIDLIST*, IBindCtx*, const IID&, void**) override { return E_NOTIMPL; }
    STDMETHODIMP BindToStorage(const ITEMIDLIST*, IBindCtx*, const IID&, void**) override { return E_NOTIMPL; }
    STDMETHODIMP CompareIDs(LPARAM, const ITEMIDLIST*, const ITEMIDLIST*) override { return E_NOTIMPL; }
    STDMETHODIMP CreateViewObject(HWND, const IID&, void**) override { return E_NOTIMPL; }
    STDMETHODIMP SetNameOf(HWND, const ITEMIDLIST*, LPCWSTR, SHGDNF, ITEMIDLIST**) override { return E_NOTIMPL; }
    STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
    STDMETHODIMP Reset() override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IEnumIDList**) override { return E_NOTIMPL; }
    STDMETHODIMP Extract(PCWSTR, UINT, HICON*, HICON*, UINT) override { return E_NOTIMPL; }

    template <class Interface>
    HRESULT handOut(void* result)
    {
        // The receiver owns this reference. The assignment below converts to the requested base,
        // whose address can differ from that of the other interfaces in this object.
        AddRef();
        *static_cast<Interface**>(result) = this;
        return S_OK;
    }

    // An id with an index past the end throws instead of reading beyond the items.
    const Item& find(const ITEMIDLIST* id) const { return items.at(id->mkid.abID[0]); }

    ULONG references = 0;
    BYTE next = 0;
    const wchar_t* iconFile = nullptr;
};

} // namespace support
