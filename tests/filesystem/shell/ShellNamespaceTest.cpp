/*
 * Runs the shell namespace functions against the real shell, with files, folders and links made in
 * a scratch folder. Paths are first turned into item id lists by find(), and the functions then
 * turn these into parents, paths, URIs or link targets. Items without a place on disk give null or
 * a "shellid:" URI. Where a real call would depend on the machine or start a program, a test
 * passes its own function, which answers from or writes to a static variable.
 */
#include "filesystem/shell/ShellNamespace.h"

#include "filesystem/shell/Associations.h"
#include "filesystem/shell/CShellFolder.h"
#include "io/uri/IPathes.h"
#include "tests/filesystem/shell/ShellSupport.h"
#include "tests/support/ScratchFolder.h"

using namespace lumo;
using namespace lumo::win32;
using namespace support;

namespace {

class ShellNamespace : public ComTest {
protected:
    // The null list stands for the desktop, the root from which a full path can be parsed. The
    // item must already exist.
    static P<CItemIDList> find(const std::wstring& path)
    {
        return CShellFolder{CItemIDList{}}.parseDisplayName(nullptr, path.c_str());
    }

    // Sets the target through one interface of the link object and saves it through another. A
    // failed ASSERT leaves just this helper, not the test that called it.
    void makeLink(const std::wstring& path, const CItemIDList& target)
    {
        const auto link = receiveInterface<IShellLinkW>([](void** result) {
            return CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, result);
        });
        link->SetIDList(target.get());
        const auto file = receiveInterface<IPersistFile>(
            [&](void** result) { return link->QueryInterface(IID_IPersistFile, result); });
        ASSERT_EQ(file->Save(path.c_str(), true), S_OK);
    }

    ScratchFolder scratch;
};

} // namespace

TEST_F(ShellNamespace, SplitsLists)
{
    // A single item has the root as parent, and the root itself splits into two roots instead of
    // failing.
    const wchar_t* const cases[][3] = {{L"/01/02/03", L"/01/02", L"/03"}, {L"/01", L"/", L"/01"}, {L"/", L"/", L"/"}};
    for (const auto& [whole, parent, item] : cases) {
        CItemIDList last;
        EXPECT_EQ(textOf(splitItemIDList(listOf(whole)->get(), &last)), parent);
        EXPECT_EQ(textOf(last), item);
    }
}

TEST_F(ShellNamespace, BindsToFoldersAndParents)
{
    const auto file = find(scratch.write(L"a.txt", "a"));
    // No list means the desktop, which is a folder. The text file exists but can't be bound as
    // one, so the result is null.
    EXPECT_TRUE(bindToObject(nullptr, IID_IShellFolder));
    EXPECT_FALSE(bindToObject(file->get(), IID_IShellFolder));

    CItemIDList last;
    // The item left in "last" has meaning only relative to this parent, so the parent is the one
    // asked for its name. The full path coming back shows that the two fit together.
    auto parent = asInterface<IShellFolder>(bindToParent(file->get(), IID_IShellFolder, &last));
    EXPECT_EQ(CShellFolder(CItemIDList{}, std::move(parent)).getDisplayNameOf(last, SHGDN_FORPARSING),
              scratch.path(L"a.txt").c_str());

    EXPECT_FALSE(bindToParent(file->get(), IID_IShellLinkW, &last));
    // The list was filled by the earlier call, so this shows that a failed binding clears it.
    EXPECT_TRUE(last.isNull());
}

TEST_F(ShellNamespace, GivesPathsAndFollowsLinksWhenAsked)
{
    // Paths of folders are given with a backslash at the end, although the item was parsed without
    // one.
    const String folderPath = (scratch.makeFolder(L"folder") + L'\\').c_str();
    const auto folder = find(scratch.path(L"folder"));
    makeLink(scratch.path(L"to.lnk"), *folder);
    const auto link = find(scratch.path(L"to.lnk"));

    EXPECT_EQ(getPathFromItemIDList(folder->get(), true), folderPath);
    EXPECT_EQ(getPathFromItemIDList(link->get(), false), scratch.path(L"to.lnk").c_str());
    EXPECT_EQ(getURIFromItemIDList(link->get(), true)->toString(), pathToURI(folderPath)->toString());
    // Something that is no link resolves to a null list, not to itself.
    EXPECT_TRUE(resolveShellLink(folder->get(), false).isNull());

    // The computer folder is virtual, so it has neither a path nor a file URI.
    const auto computer = getSpecialFolderList(CSIDL_DRIVES);
    EXPECT_TRUE(getPathFromItemIDList(computer->get(), false).isNull());
    EXPECT_FALSE(getURIFromItemIDList(computer->get(), false));
}

TEST_F(ShellNamespace, NamesSpecialFolders)
{
    EXPECT_TRUE(getSpecialFolderURI(CSIDL_WINDOWS)->toString()->equalsIgnoreCase(L"file:///C:/windows/"));
    const P<IURI> computer = getSpecialFolderURI(CSIDL_DRIVES);
    // A virtual folder is written as its list, with a final slash that marks it as a folder. It
    // lies below the desktop and so isn't the root.
    EXPECT_TRUE(computer->isScheme(L"shellid") && computer->isFolder() && !computer->isRoot());
    EXPECT_FALSE(getSpecialFolderURI(0xFE));
}

TEST_F(ShellNamespace, TellsTheRecycleBinByItsClass)
{
    // Static because the lambda is passed as a plain function pointer and can't capture.
    static CLSID itemClass;
    const auto describe = [](IShellFolder*, const ITEMIDLIST*, int format, void* data, int size) WINAPI -> HRESULT {
        // The description is a DWORD and a CLSID, 4 + 16 = 20 bytes. Asking for another format or
        // size fails.
        if (format != SHGDFIL_DESCRIPTIONID || size != 20)
            return E_INVALIDARG;
        static_cast<SHDESCRIPTIONID*>(data)->clsid = itemClass;
        return S_OK;
    };
    const P<IURI> folder = pathToURI(scratch.path().c_str());
    EXPECT_FALSE(isRecycleBin(*folder));

    itemClass = CLSID_MyComputer;
    EXPECT_FALSE(isRecycleBin(*folder, describe));
    CLSIDFromString(L"{645FF040-5081-101B-9F08-00AA002F954E}", &itemClass);
    EXPECT_TRUE(isRecycleBin(*folder, describe));
    // The function would still answer with the recycle bin's class, but a folder that doesn't
    // exist gives no item to ask about.
    EXPECT_FALSE(isRecycleBin(*pathToURI(scratch.path(L"missing").c_str()), describe));
}

TEST_F(ShellNamespace, OpensDocumentsByPathAndAddressesByText)
{
    static wchar_t opened[MAX_PATH];
    const auto execute = [](HWND, LPCWSTR verb, LPCWSTR target, LPCWSTR, LPCWSTR, int) WINAPI -> HINSTANCE {
        wsprintfW(opened, L"%s %s", verb, target);
        // ShellExecute signals an error with such a low value. openURI() must get through it
        // without an exception, or the test would end here.
        return nullptr;
    };
    // A file URI is decoded to a path, while a web address keeps its escapes. The last one must
    // start nothing: its path would end at the zero and run a.exe instead of a .txt.
    const wchar_t* const cases[][2] = {{L"file:///C:/a%20b.txt", LR"(open C:\a b.txt)"},
                                       {L"http://example.org/a%20b?c", L"open http://example.org/a%20b?c"},
                                       {L"file:///C:/a.exe%00.txt", L""}};
    for (const auto& [uri, expected] : cases) {
        // Emptied first, so that a case in which nothing is opened can't pass or fail on the text
        // of the one before.
        opened[0] = 0;
        openURI(CURI{uri}, execute);
        EXPECT_STREQ(opened, expected);
    }
}
