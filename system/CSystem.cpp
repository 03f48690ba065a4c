/*
 * Sets up and tears down the system object, and keeps its registry of sub systems by type. The
 * constructor makes the file system, records the executable's URI and enables the message window;
 * the destructor drops the windows first, then workers, listeners and callbacks. Registry calls
 * hold the mutex, while the destructor does not.
 */
#include "system/CSystem.h"

#include "filesystem/CFileSystem.h"
#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/QueryText.h"

#include <utility>

namespace lumo {
namespace win32 {
namespace {

String queryExecutablePath()
{
    const auto path = queryText([](wchar_t* buffer, DWORD size) { return GetModuleFileNameW(nullptr, buffer, size); });
    // If the query yields no path, an empty text is passed on.
    return makeWCharString(path.value_or(std::wstring{}));
}

} // namespace

CSystem::CSystem() : ownFileSystem(createFileSystem())
{
    // Probing an empty drive must not put up a box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    executableURI = pathToURI(queryExecutablePath());
    setMessageWindowEnabled(true);
}

CSystem::~CSystem()
{
    // Without the mutex: nobody holds a reference any more, and when the process exits its owner may have been killed.
    dropWindows();
    // Takes the first worker each time, since removal shrinks the list. The qualified call
    // bypasses this class's own `removeWorker`.
    while (workers.getCount() > 0)
        CWorkerManager::removeWorker(*workers.get(0));
    workLoopListeners.entries->clear();
    // `exchange` moves the head to the next node before the old one is deleted, so no freed node
    // is read.
    while (workLoopCallbacks)
        delete std::exchange(workLoopCallbacks, workLoopCallbacks->next);
}

void CSystem::addSubSystem(const String& type, P<IBase> object)
{
    const MutexLock lock{mutex};
    subSystems.add(type, std::move(object));
}

bool CSystem::removeSubSystem(const String& type, const IBase* object)
{
    const MutexLock lock{mutex};
    return subSystems.remove(type, object);
}

P<IBase> CSystem::getSubSystem(const String& type) const
{
    // `findSubSystem` has let go of the mutex by the time the error text is localized.
    if (P<IBase> object = findSubSystem(type))
        return object;
    throw CNoSuchObjectError(
        localize("lumo.win32.CSystem.NoSuchSubSystem"_s, L"No sub system of type %TYPE% was found."_s)
            .replaceAll(L"%TYPE%", type));
}

P<IBase> CSystem::findSubSystem(const String& type) const
{
    const MutexLock lock{mutex};
    const P<IEnum> objects = subSystems.getEnum(type);
    // When several objects share a type, the first in the enumeration is returned; when there is
    // none, null.
    return objects->hasMore() ? objects->next() : nullptr;
}

P<IEnum> CSystem::getSubSystems(const String& type) const
{
    const MutexLock lock{mutex};
    return subSystems.getEnum(type);
}

} // namespace win32

const P<ISystem>& getSystem()
{
    return getDefaultService<ISystem, win32::CSystem>();
}

} // namespace lumo
