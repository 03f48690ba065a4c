#include "filesystem/shell/ShellNamespace.h"
#include "foundation/object/Cast.h"
#include "io/uri/CURI.h"
#include "system/IWin32System.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace lumo;

namespace {

struct Rebasing {
    const wchar_t* uri;
    const wchar_t* from;
    const wchar_t* to;
    const wchar_t* expected = L"null";
};

void expectRebased(std::initializer_list<Rebasing> cases)
{
    for (const auto& [uri, from, to, expected] : cases) {
        const P<IURI> result = getSystem()->resolveURI(CURI{uri}, CURI{from}, CURI{to});
        EXPECT_EQ(result ? result->toString() : L"null", String(expected)) << UTF8Text(uri).view();
    }
}

} // namespace

TEST(SystemShell, MovesAURIFromOneBaseToAnother)
{
    expectRebased({
        {L"file:///C:/music/a/b%3F.mp3", L"file:///C:/music/", L"file:///D:/copy/", L"file:///D:/copy/a/b%3F.mp3"},
        {L"file:///C:/music/", L"file:///C:/music/", L"file:///D:/copy/", L"file:///D:/copy/"},
        {L"file:///C:/music/b.mp3", L"file:///C:/music/a/", L"file:///D:/copy/a/", L"file:///D:/copy/b.mp3"},
        {L"a/b.mp3", L"file:///no/folder", L"file:///D:/copy/", L"file:///D:/copy/a/b.mp3"},
        {L"wpd://dev/m/a:b%3F/c%5C.mp3#7", L"wpd://dev/m/", L"file:///D:/", L"file:///D:/a_3Ab_3F/c_5C.mp3"},
        {L"file:///C:/m/a.mp3", L"file:///C:/m/", L"wpd://dev/x/#7", L"wpd://dev/x/a.mp3#7"},
        {L"/a.mp3#1", L"", L"WMD://dev/x/#7", L"WMD://dev/x/a.mp3#7"},
        {L"", L"file:///C:/m/", L"file:///D:/"},
        {L"file:///C:/m/a", L"file:///C:/m", L"file:///D:/"},
        {L"file:///C:/m/a", L"file:///C:/m/", L"file:///D:/copy"},
        {L"file:///C:/m/a", L"file:///C:/m/", L"copy/"},
        {L"file:///E:/m/a", L"file:///C:/m/", L"file:///D:/"},
    });
}

TEST(SystemShell, KeepsADevicesNamesInsideTheTargetFolder)
{
    expectRebased({
        {L"wpd://dev/m/..%2Fx", L"wpd://dev/m/", L"file:///D:/copy/"},
        {L"wpd://dev/m/a%2F%2E%2E%2F..%2Fx", L"wpd://dev/m/", L"file:///D:/copy/"},
        {L"wpd://dev/m/%2E%2E", L"wpd://dev/m/", L"file:///D:/copy/"},
        {L"wpd://dev/m/%2F%2Fx", L"wpd://dev/m/", L"file:///D:/copy/"},
        {L"wpd://dev/m/x", L"wpd://dev/m/a/", L"file:///D:/copy/"},
        {L"wpd://dev/m/..%2Fx", L"wpd://dev/m/", L"wpd://dev/copy/"},
        {L"wpd://dev/m/..%2Fx", L"wpd://dev/m/", L"wpd://dev/#7"},
        {L"wpd://dev/m/a%2F..%2F..x", L"wpd://dev/m/", L"file:///D:/copy/", L"file:///D:/copy/..x"},
    });
}

TEST(SystemShell, KnowsADocumentsProgramAndTimes)
{
    const support::ScratchFolder scratch;
    const P<IURI> document = toFileURI(scratch.write(L"a.ini", "a").c_str());
    // Wine looks up a bare extension only; Windows takes any path that ends with it.
    const P<IURI> program = getSystem()->getAssociatedApplication(CURI{L".ini"});
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->isScheme(L"file"));
    EXPECT_EQ(program->getFileName(), L"notepad.exe");
    EXPECT_FALSE(getSystem()->getAssociatedApplication(CURI{L"file:///C:/a.unheard-of"}));
    EXPECT_GT(getSystem()->getFileTimes(*document)->getLastWriteTime(), 0);
}

TEST(SystemShell, HandsOutListsOfTheShellsAllocator)
{
    const auto& system = *dynamicCast<win32::IWin32System>(getSystem());
    const auto windows = win32::getSpecialFolderList(CSIDL_WINDOWS);
    ITEMIDLIST* const copy = system.copyItemIDList(windows->get()).detach();
    EXPECT_NE(copy, windows->get());
    EXPECT_EQ(system.getURIFromItemIDList(copy, false)->toString(),
              system.getSpecialFolderURI(CSIDL_WINDOWS)->toString());
    system.shellFree(copy);

    const win32::TaskMemory<void> block{system.shellAlloc(24)};
    EXPECT_GE(win32::receive<win32::ComPointer<IMalloc>>(SHGetMalloc)->GetSize(block.get()), 24u);
}
