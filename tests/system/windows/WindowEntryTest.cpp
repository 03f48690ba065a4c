/*
 * Installs the pointer that admit returns in a STATIC window and sends it WM_APP: 42 shows that
 * the test's procedure was reached, 0 that DefWindowProcW answered in its place. The tests cover
 * an open entry, a close that meets a running call, and the freeing of the entry's memory. The
 * procedure keeps its state in statics, so a test that sets the events has to clear them again.
 */
#include "system/windows/WindowEntry.h"
#include "foundation/win32/UniqueHandle.h"
#include "system/windows/WindowClass.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace lumo::win32;

namespace {

/// A procedure that answers 42 to WM_APP and, while `held` is set, waits inside that call until it is reset.
struct Procedure {
    static LRESULT CALLBACK call(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_APP)
            return DefWindowProcW(window, message, wParam, lParam);
        ++calls;
        // Signalled before the wait below, so whoever waits on it knows that the call is under way
        // and not merely sent.
        if (inside)
            SetEvent(inside);
        if (release)
            WaitForSingleObject(release, INFINITE);
        return 42;
    }

    static inline int calls = 0;
    // While both events are null, a call runs straight through.
    static inline HANDLE inside = nullptr;
    static inline HANDLE release = nullptr;
};

// The window belongs to the calling thread, so only that thread can destroy it, and a message sent
// from there needs no message loop.
HWND makeWindow()
{
    return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

bool isFree(WNDPROC entry)
{
    // Zeroed, so that a failed query reads as not free.
    MEMORY_BASIC_INFORMATION memory{};
    VirtualQuery(reinterpret_cast<void*>(entry), &memory, sizeof memory);
    return memory.State == MEM_FREE;
}

class WindowEntries : public testing::Test {
protected:
    WindowEntries() { Procedure::calls = 0; }
};

} // namespace

TEST_F(WindowEntries, CallsTheProcedureUntilClosedAndDefWindowProcAfter)
{
    WindowEntry entry{WindowClass::getDefaultProcedure()};
    const HWND window = makeWindow();
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.admit(Procedure::call)));
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 42);

    entry.close();
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 0);
    // Text set and read back shows that a closed entry still passes arguments and results through.
    // The length leaves out the terminator, hence 4.
    EXPECT_TRUE(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept")));
    wchar_t text[8]{};
    EXPECT_EQ(SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, L"kept");
    EXPECT_EQ(Procedure::calls, 1);
    DestroyWindow(window);
}

TEST_F(WindowEntries, ClosesOnceTheCallUnderWayHasLeftTheProcedure)
{
    const KernelHandle inside{CreateEventW(nullptr, true, false, nullptr)};
    const KernelHandle release{CreateEventW(nullptr, true, false, nullptr)};
    Procedure::inside = inside.get();
    Procedure::release = release.get();

    WindowEntry entry{WindowClass::getDefaultProcedure()};
    LRESULT answer = 0;
    std::jthread caller{[&] {
        const HWND window = makeWindow();
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.admit(Procedure::call)));
        answer = SendMessageW(window, WM_APP, 0, 0);
        DestroyWindow(window);
    }};
    // Without this wait, close could run before the call had entered the procedure, and would have
    // nothing to wait for.
    WaitForSingleObject(inside.get(), INFINITE);

    const KernelHandle closed{CreateEventW(nullptr, true, false, nullptr)};
    std::jthread closer{[&] {
        entry.close();
        SetEvent(closed.get());
    }};
    // A slow machine cannot fail this: the call stays held until release is set below.
    EXPECT_EQ(WaitForSingleObject(closed.get(), 200), WAIT_TIMEOUT) << "closed while a call was under way";
    SetEvent(release.get());
    EXPECT_EQ(WaitForSingleObject(closed.get(), INFINITE), WAIT_OBJECT_0);
    // The join comes before the read of answer, which the other thread writes.
    caller.join();
    EXPECT_EQ(answer, 42);
    // Cleared before the handles close, or a later WM_APP would use dead ones.
    Procedure::inside = Procedure::release = nullptr;
}

TEST_F(WindowEntries, IsFreedByWhatLetsGoLastWhetherOpenOrClosed)
{
    for (const bool closed : {false, true}) {
        for (const bool windowGoesFirst : {false, true}) {
            // Optional, so that the entry can be ended before or after its window.
            std::optional<WindowEntry> entry{std::in_place, WindowClass::getDefaultProcedure()};
            const HWND window = makeWindow();
            const WNDPROC procedure = entry->admit(Procedure::call);
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
            if (closed)
                entry->close();
            EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), closed ? 0 : 42);

            if (windowGoesFirst) {
                // Its WM_NCDESTROY comes through the entry, which then still has this object's hold.
                EXPECT_TRUE(DestroyWindow(window));
                EXPECT_FALSE(isFree(procedure));
                entry.reset();
            } else {
                entry.reset();
                EXPECT_FALSE(isFree(procedure)) << "the window still enters it";
                // The last call frees it on the way back, and returns as any other does.
                EXPECT_TRUE(DestroyWindow(window));
            }
            EXPECT_TRUE(isFree(procedure)) << closed << windowGoesFirst;
        }
    }
}
