#pragma once

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <malloc.h>
#include <ostream>
#include <string_view>
#include <vector>

namespace host {

/// The parent of the message-only windows on the calling thread's desktop, or null where there are none. It makes no
/// window and starts no thread, which would leave memory where a test looks for none.
inline HWND findMessageOnlyParent()
{
    // The window found first may be another program's, which it can destroy before it is asked for its parent.
    for (HWND window; (window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr));) {
        if (const HWND parent = GetAncestor(window, GA_PARENT))
            return parent;
    }
    return nullptr;
}

/// A snapshot of this process's windows below `parent`, or of its top-level windows for null.
inline std::vector<HWND> listOwnWindows(HWND parent = nullptr)
{
    struct Collect {
        static BOOL CALLBACK add(HWND window, LPARAM list)
        {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId())
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        }
    };
    std::vector<HWND> found;
    if (parent)
        EnumChildWindows(parent, Collect::add, reinterpret_cast<LPARAM>(&found));
    else
        EnumWindows(Collect::add, reinterpret_cast<LPARAM>(&found));
    return found;
}

/// The plug-in's hidden windows in this process, the message-only ones among them. Taken from snapshots of the lists:
/// a walk from window to window ends early where another program destroys the one that it has reached.
inline std::vector<HWND> findPluginWindows()
{
    // Wine's list of the top-level windows holds some message-only ones too.
    std::vector<HWND> found = listOwnWindows();
    if (const HWND messageParent = findMessageOnlyParent())
        std::ranges::copy(listOwnWindows(messageParent), std::back_inserter(found));
    std::erase_if(found, [](HWND window) {
        wchar_t name[64]{};
        GetClassNameW(window, name, std::size(name));
        return std::wstring_view{name} != L"lumo.win32.CMessageWindow.WindowClass";
    });
    std::ranges::sort(found);
    found.erase(std::ranges::unique(found).begin(), found.end());
    return found;
}

/// This process's top-level windows on the calling thread's desktop: those that a broadcast from there reaches.
inline std::vector<HWND> findTopLevelWindows()
{
    return listOwnWindows();
}

/// What this process holds of all that a plug-in could leak. Measure it while no other thread is at work.
struct Footprint {
    // The heap first: the other counts make and free blocks of their own, which the checked build's heap holds back
    // among the counted ones once a test has had its first few thousand blocks.
    size_t heapBytes = countHeapBytes();
    size_t handles = countHandles();
    size_t windows = findPluginWindows().size();
    size_t freeThreadSlots = countFreeThreadSlots();

    bool operator==(const Footprint&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const Footprint& it)
    {
        return out << it.handles << " handles, " << it.windows << " windows, " << it.freeThreadSlots
                   << " free thread-local slots, " << it.heapBytes << " bytes of heap";
    }

    /// By trying each value, since Wine's GetProcessHandleCount tells nothing. Handles are given out lowest first.
    static size_t countHandles()
    {
        size_t count = 0;
        DWORD flags;
        for (uintptr_t value = 4, last = 0; value < last + 1024; value += 4) {
            if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
                ++count;
                last = value;
            }
        }
        return count;
    }

    static size_t countFreeThreadSlots()
    {
        std::vector<DWORD> slots;
        for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;)
            slots.push_back(slot);
        for (const DWORD slot : slots)
            TlsFree(slot);
        return slots.size();
    }

    /// In msvcrt's heap, which the plug-in, its C libraries and this program share.
    static size_t countHeapBytes()
    {
        size_t bytes = 0;
        for (_HEAPINFO entry{}; _heapwalk(&entry) == _HEAPOK;)
            bytes += entry._useflag == _USEDENTRY ? entry._size : 0;
        return bytes;
    }
};

} // namespace host
