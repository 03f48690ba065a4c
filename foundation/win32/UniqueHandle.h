#pragma once

#include <windows.h>

#include <utility>

namespace lumo::win32 {

/// Owns a handle or pointer that `close` gives back. Windows reports failure as null from some calls and as
/// INVALID_HANDLE_VALUE from others; both make an empty owner, whose `get` is null.
template <class Handle, auto close>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle)
        : handle(handle == static_cast<Handle>(INVALID_HANDLE_VALUE) ? nullptr : handle)
    {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle(other.detach()) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle& operator=(UniqueHandle other) noexcept
    {
        std::swap(handle, other.handle);
        return *this;
    }

    void reset()
    {
        if (handle)
            close(detach());
    }

    /// Hands the handle to the caller.
    [[nodiscard]] Handle detach() { return std::exchange(handle, nullptr); }

    /// For a call that returns its handle through a pointer. Closes what was held before.
    Handle* put()
    {
        reset();
        return &handle;
    }

    Handle get() const { return handle; }
    explicit operator bool() const { return handle != nullptr; }

private:
    Handle handle = nullptr;
};

using KernelHandle = UniqueHandle<HANDLE, CloseHandle>;
using ModuleHandle = UniqueHandle<HMODULE, FreeLibrary>;
using RegistryKey = UniqueHandle<HKEY, RegCloseKey>;

} // namespace lumo::win32
