#include "foundation/errors/Errors.h"
#include "foundation/win32/QueryText.h"
#include "system/os/UserName.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"
#include "tests/support/Probe.h"
#include "tests/support/ScratchFolder.h"
#include "tests/system/SystemFixture.h"

#include <thread>

using namespace lumo;
using namespace lumo::win32;
using namespace support;

namespace {

class System : public SystemFixture {
protected:
    String pathOf(const P<IURI>& uri) const { return system->uriToPath(*uri, false); }
};

std::wstring getVariable(const wchar_t* name)
{
    return queryText([=](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(name, buffer, size); })
        .value_or(L"");
}

} // namespace

TEST_F(System, IsAServiceWithAWindowsFace)
{
    EXPECT_TRUE(dynamicCast<IWin32System>(getSystem()));
    EXPECT_EQ(getSystem()->uriToPath(*getSystem()->pathToURI(LR"(C:\a b.ogg)"), false), LR"(C:\a b.ogg)");
    EXPECT_EQ(GetErrorMode(), 0x8001u);

    PostMessageW(nullptr, WM_APP, 0, 0);
    waitAndDispatchMessage();
    EXPECT_FALSE(pumpPendingMessage());
}

TEST_F(System, OutlivesTheThreadThatMadeIt)
{
    system = nullptr;
    std::thread{[this] { system = makeObject<CSystem>(); }}.join();
    EXPECT_TRUE(system->getTempFolder()->isFolder());

    system->workerChanged(*system);
    system->quit();
    system = nullptr;
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(System, FilesSubSystemsByTypeOldestFirst)
{
    const P<IBase> first = makeObject<Probe>(), second = makeObject<Probe>();
    EXPECT_FALSE(system->findSubSystem(L"mixer"));
    EXPECT_EQ(descriptionOf<CNoSuchObjectError>([&] { system->getSubSystem(L"mixer"); }),
              L"No sub system of type mixer was found.");

    system->addSubSystem(L"mixer", first);
    system->addSubSystem(L"mixer", second);
    system->addSubSystem(L"clock", second);
    EXPECT_EQ(system->getSubSystem(L"mixer"), first);
    EXPECT_EQ(takeRest(*system->getSubSystems(L"mixer")), (std::vector{first, second}));
    EXPECT_EQ(takeRest(*system->getSubSystems(nullString)).size(), 3u);

    EXPECT_FALSE(system->removeSubSystem(L"clock", first.get()));
    EXPECT_TRUE(system->removeSubSystem(L"mixer", first.get()));
    EXPECT_EQ(system->findSubSystem(L"mixer"), second);
    EXPECT_EQ(system->findSubSystem(nullString), second);
}

TEST_F(System, FoldersEndWithOneSeparator)
{
    EXPECT_TRUE(pathOf(system->getWindowsFolder())->equalsIgnoreCase((getVariable(L"SystemRoot") + L'\\').c_str()));

    const ScratchFolder scratch;
    const std::wstring current{WideText(pathOf(system->getCurrentFolder())).view()};
    for (const auto& [folder, ending] : {std::pair{scratch.path(), L"\\"}, {L"C:\\", L""}}) {
        SetCurrentDirectoryW(folder.c_str());
        EXPECT_EQ(pathOf(system->getCurrentFolder()), (folder + ending).c_str());
    }
    EXPECT_TRUE(SetCurrentDirectoryW(current.c_str()));

    const std::wstring temp = getVariable(L"TMP"), longName(247, L't');
    SetEnvironmentVariableW(L"TMP", (L"C:\\" + longName).c_str());
    EXPECT_EQ(system->getTempFolder()->toString(), (L"file:///C:/" + longName + L'/').c_str());
    SetEnvironmentVariableW(L"TMP", temp.empty() ? nullptr : temp.c_str());
}

TEST_F(System, ReplacesWhatANameOrPathMayNotHold)
{
    EXPECT_EQ(system->makeValidFileName(L"a:b\t", nullString), L"a%3Ab%09");
    EXPECT_EQ(system->makeValidFileName(makeWCharString(std::wstring_view{L"a\0b", 3}), nullString), L"a%00b");
    EXPECT_EQ(system->makeValidFileName(L"a:b", L""), L"ab");
    EXPECT_EQ(system->makeValidFileName(L"<>:\"/\\|?*\x1F\x7F %.", L"_"), L"___________ %.");
    // The low 16 bits of this character are a colon.
    EXPECT_EQ(system->makeValidFileName(L"\U0001003A\u00E9", nullString), L"\U0001003A\u00E9");

    EXPECT_EQ(system->makeValidPath(L"C:/x:y\\z", L"_", true), L"C:/x_y_z");
    EXPECT_EQ(system->makeValidPath(L"/C:/x", L"_", true), L"/C:/x");
    EXPECT_EQ(system->makeValidPath(L"/:?/", L"_", true), L"/__/");
    EXPECT_EQ(system->makeValidPath(L"C:/x:y", L"--", false), L"C--/x--y");
}

TEST_F(System, DescribesTheProcessAndTheMachine)
{
    EXPECT_EQ(system->getCurrentProcessId(), GetCurrentProcessId());
    EXPECT_EQ(system->getExecutableURI()->getFileName(), L"system_tests.exe");
    EXPECT_EQ(system->getLineSeparator(), L"\r\n");
    EXPECT_GE(system->getProcessorCount(), 1);

    const SystemMemoryStatus memory = system->getMemoryStatus();
    EXPECT_GT(memory.totalVirtual, memory.availableVirtual);
    EXPECT_TRUE(memory.totalPhysical > 0 && memory.availablePhysical > 0);

    const SystemOSVersion version = system->getOSVersion();
    EXPECT_TRUE(version.isNT && system->isWindowsNT() && system->isWindows7OrLater() && !system->isWindowsXPOr2003());
    EXPECT_EQ(version.name, system->getOSName());
    EXPECT_EQ(version.name->count((L"(build " + std::to_wstring(version.buildNumber) + L"), ").c_str()), 1);

    EXPECT_TRUE(system->setExecutionState(executionState::continuous | executionState::displayRequired));
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
}

TEST_F(System, NamesTheUserAndKeepsNoLibraryForIt)
{
    const HMODULE before = GetModuleHandleW(L"secur32.dll");
    EXPECT_EQ(queryPlainUserName(), getVariable(L"USERNAME").c_str());
    EXPECT_TRUE(system->getUserName()->endsWith(L"\\" + queryPlainUserName()));
    EXPECT_EQ(GetModuleHandleW(L"secur32.dll"), before);
}

TEST_F(System, AsksLibrariesForTheirVersions)
{
    const uint32_t version = system->getShlwapiVersion();
    EXPECT_GE(version, 0x50000u);
    EXPECT_EQ(system->getDllVersion(L"shlwapi.dll"), version);
    EXPECT_EQ(system->getDllVersion(L"shell32.dll"), system->getShell32Version());
    EXPECT_EQ(system->getDllVersion(L"comctl32.dll"), system->getComctl32Version());
    EXPECT_TRUE(system->isShlwapiVersionAtLeast(version >> 16, version & 0xFFFF));
    EXPECT_FALSE(system->isShlwapiVersionAtLeast(version >> 16, (version & 0xFFFF) + 1));

    for (const wchar_t* silent : {L"kernel32.dll", L"no such library.dll"}) {
        EXPECT_EQ(system->getDllVersion(silent), 0u);
        EXPECT_EQ(ShellDllVersion{silent}.get(), 0x40000u);
    }
}
