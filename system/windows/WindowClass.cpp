/*
 * Registers the hidden windows' class and keeps a global pointer to its registration, through
 * which `closeWindowEntry` and `isWindowEntry` find the entry without creating the service.
 * `registerMessageWindowClass` sets the pointer and the destructor clears it. While it is null,
 * closing does nothing and no procedure is recognized.
 */
#include "system/windows/WindowClass.h"

#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/object/Startup.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/Library.h"

#include <atomic>
#include <type_traits>

extern "C" IMAGE_DOS_HEADER __ImageBase; // The linker puts it at the start of each module.

namespace lumo::win32 {
namespace {

/// The service's, which the windows use; not another, such as a test may make.
std::atomic<WindowClass*> registered;

} // namespace

WindowClass::~WindowClass()
{
    // A failed exchange overwrites its first argument, so it gets a copy of `this`. The pointer is
    // cleared only if it names this object.
    WindowClass* self = this;
    registered.compare_exchange_strong(self, nullptr);
    UnregisterClassW(WideText(messageWindowClassName).c_str(), getModule());
}

HINSTANCE WindowClass::getModule()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

WNDPROC WindowClass::getDefaultProcedure()
{
    return findFunction<std::remove_pointer_t<WNDPROC>>(GetModuleHandleW(L"user32.dll"), "DefWindowProcW");
}

P<WindowClass> registerMessageWindowClass()
{
    P<WindowClass> registration = getDefaultService<WindowClass>();

    const WideText name{messageWindowClassName};
    WNDCLASSW description{};
    description.lpfnWndProc = WindowClass::getDefaultProcedure();
    description.hInstance = WindowClass::getModule();
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW);
    description.lpszClassName = name.c_str();
    // Where the class already exists, this fails and leaves it as it was.
    RegisterClassW(&description);
    registered = registration.get();
    return registration;
}

void closeWindowEntry()
{
    if (WindowClass* const registration = registered)
        registration->getEntry().close();
}

bool isWindowEntry(LONG_PTR procedure)
{
    WindowClass* const registration = registered;
    return registration && procedure == reinterpret_cast<LONG_PTR>(registration->getEntry().get());
}

} // namespace lumo::win32
