#include "filesystem/types/CFileTypesManager.h"
#include "foundation/object/Cast.h"
#include "foundation/text/format/CStringFormat.h"
#include "io/uri/CURI.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::win32;

namespace {

struct Registration {
    std::wstring_view key;
    int iconIndex = 0;
    PERCEIVED perceived = PERCEIVED_TYPE_UNKNOWN;
    const wchar_t* friendlyName = nullptr;
    const wchar_t* defaultIcon = nullptr;
};

constexpr Registration registry[] = {
    {L"*"},
    {L".a", 0, PERCEIVED_TYPE_AUDIO, L"A file"},
    {L".b", 7, PERCEIVED_TYPE_AUDIO, L"B file"},
    {L".c", 8, PERCEIVED_TYPE_AUDIO, L"C file", LR"("C:\My 'App'\c.exe",-2)"},
    {L".exe", 2, PERCEIVED_TYPE_APPLICATION, L"Program", L"%1"},
    {L".i", 9, PERCEIVED_TYPE_IMAGE, L""},
    {L".u", 3},
    {L"afile"},
    {L".z", 4, PERCEIVED_TYPE_TEXT},
};

int shellCalls = 0;

Registration findRegistration(const wchar_t* name)
{
    for (const Registration& entry : registry)
        if (_wcsicmp(PathFindExtensionW(name), entry.key.data()) == 0)
            return entry;
    return {};
}

LSTATUS WINAPI enumKey(HKEY, DWORD index, LPWSTR name, LPDWORD length, LPDWORD, LPWSTR, LPDWORD, PFILETIME)
{
    ++shellCalls;
    *length = registry[index].key.copy(name, *length);
    return ERROR_SUCCESS;
}

DWORD_PTR WINAPI getFileInfo(LPCWSTR name, DWORD attributes, SHFILEINFOW* information, UINT, UINT flags)
{
    EXPECT_EQ(flags, 0x4411u);
    wsprintfW(information->szTypeName, attributes == FILE_ATTRIBUTE_DIRECTORY ? L"[%s]" : L"<%s>", name);
    information->iIcon = findRegistration(name).iconIndex;
    return name[0] != L'Q';
}

HRESULT WINAPI queryAssociation(ASSOCF flags, ASSOCSTR what, LPCWSTR extension, LPCWSTR, LPWSTR text, DWORD*)
{
    ++shellCalls;
    EXPECT_EQ(flags, what == ASSOCSTR_DEFAULTICON ? 0x404u : 4u);
    const Registration entry = findRegistration(extension);
    const wchar_t* answer = what == ASSOCSTR_DEFAULTICON ? entry.defaultIcon : entry.friendlyName;
    return answer && wcscpy(text, answer) ? S_OK : E_FAIL;
}

HRESULT WINAPI getPerceivedType(PCWSTR extension, PERCEIVED* type, PERCEIVEDFLAG*, PWSTR*)
{
    *type = findRegistration(extension).perceived;
    return *type != PERCEIVED_TYPE_UNKNOWN ? S_OK : E_FAIL;
}

constexpr FileTypeFunctions fakeWindows{enumKey, getFileInfo, queryAssociation, getPerceivedType};

String describe(const P<IFileType>& type)
{
    if (!type)
        return L"none";
    String text = type->getName() + L" " + type->getIconURI()->getPath();
    for (const P<IBase>& extension : takeRest(*type->getExtensions()))
        text += L" " + String(dynamicCast<IString>(extension));
    return text;
}

struct Visitor final : CObject, virtual IFileTypeVisitor {
    bool visitFileType(IFileType& type, int32_t limit) override
    {
        const auto& details = *dynamicCast<IWin32FileType>(&type);
        seen.push_back(formatString(L"%s (%s%d)", describe(&type), details.isCategory() ? L"all " : L"",
                                    details.getPerceivedType()));
        return std::ssize(seen) < limit;
    }

    std::vector<String> seen;
};

} // namespace

TEST(FileTypes, AreEnumeratedWithTheirCategoriesAndThenReplayed)
{
    const std::vector<String> all{L"<.a> 0 .a (3)",
                                  L"<.b> 7 .b (3)",
                                  L"<.c> 8 .c (3)",
                                  L"<.exe> 2 .exe (8)",
                                  L"<.i> 9 .i (2)",
                                  L"<.u> 3 .u (-2)",
                                  L"Image Files 9 .i (all 2)",
                                  L"Audio Files 7 .a .b .c (all 3)"};
    CFileTypesManager manager{fakeWindows};
    const struct {
        int32_t limit;
        bool readsRegistry;
    } runs[] = {{1, true}, {7, true}, {99, true}, {99, false}, {2, false}};
    for (const auto [limit, readsRegistry] : runs) {
        Visitor visitor;
        shellCalls = 0;
        EXPECT_EQ(manager.enumFileTypes(&visitor, limit), limit == 99);
        EXPECT_EQ(visitor.seen, std::vector(all.begin(), all.begin() + std::min(limit, 8)));
        EXPECT_EQ(shellCalls > 0, readsRegistry);
    }
    EXPECT_TRUE(manager.enumFileTypes(nullptr, 0));
}

TEST(FileTypes, HaveNoCategoriesWithoutPerceivedTypes)
{
    FileTypeFunctions oldWindows = fakeWindows;
    oldWindows.getPerceivedType = nullptr;
    Visitor visitor;
    EXPECT_TRUE(CFileTypesManager{oldWindows}.enumFileTypes(&visitor, 99));
    EXPECT_EQ(visitor.seen.size(), 6u);
}

TEST(FileTypes, TakeTheBestIconThatAnExtensionHas)
{
    CFileTypesManager manager{fakeWindows};
    const wchar_t* const cases[][2] = {{L".C", L"C file /C:/My App/c.exe,-2 .C"},
                                       {L".B", L"<*.b> 7 .B"},
                                       {L"*.B", L"<*.b> 7 *.B"},
                                       {L".a", L"A file imageres.dll,-2 .a"},
                                       {L".EXE", L"Program imageres.dll,-15 .EXE"},
                                       {L".u", L"none"}};
    for (const auto& [extension, expected] : cases)
        EXPECT_EQ(describe(manager.getFileTypeForExtension(extension)), expected);
    EXPECT_TRUE(manager.getFileTypeForExtension(L".c")->getIconURI()->isScheme(L"winresicon"));

    shellCalls = 0;
    EXPECT_EQ(describe(manager.getFileTypeForExtension(L".b")), L"<*.b> 7 .B");
    EXPECT_EQ(shellCalls, 0);
    manager.getFileTypeForExtension(L".u");
    EXPECT_EQ(shellCalls, 1);
}

TEST(FileTypes, BelongToThePathForFoldersProgramsAndLinks)
{
    CFileTypesManager manager{fakeWindows};
    const wchar_t* const cases[][2] = {{L"file:///C:/x.B", L"<*.b> 7 .b"},
                                       {L"file:///C:/One.EXE", LR"(<C:\One.EXE> 2 .exe)"},
                                       {L"file:///c:/one.exe", LR"(<C:\One.EXE> 2 .exe)"},
                                       {L"file:///C:/two.lnk", LR"(<C:\two.lnk> 0 .lnk)"},
                                       {L"file:///C:/d/", LR"([C:\d\] 0 )"},
                                       {L"file:///Q:/d/", L"none"},
                                       {L"shellid:/ab/", L"[] 0 "},
                                       {L"file:///C:/plain", L"none"}};
    for (const auto& [uri, expected] : cases)
        EXPECT_EQ(describe(manager.getFileTypeForURI(CURI{uri})), expected);
}

TEST(FileTypes, AreOneObjectEvenWhenTwoThreadsAskAtOnce)
{
    static CFileTypesManager* manager;
    static IFileType* rivalsType;
    FileTypeFunctions overtaken = fakeWindows;
    overtaken.getFileInfo = [](LPCWSTR name, DWORD attributes, SHFILEINFOW* information, UINT size, UINT flags) WINAPI {
        if (CFileTypesManager* shared = std::exchange(manager, nullptr))
            std::thread{[&] { rivalsType = shared->getFileTypeForExtension(L".B").get(); }}.join();
        return getFileInfo(name, attributes, information, size, flags);
    };
    CFileTypesManager shared{overtaken};
    manager = &shared;
    const P<IFileType> type = shared.getFileTypeForExtension(L".b");
    EXPECT_EQ(type.get(), rivalsType);
}

TEST(FileTypes, ComeFromWindows)
{
    Visitor visitor;
    EXPECT_TRUE(getFileTypesManager()->enumFileTypes(&visitor, INT32_MAX));
    EXPECT_TRUE(std::ranges::any_of(visitor.seen, [](const String& type) { return type->count(L" .ini (") > 0; }));
    EXPECT_TRUE(
        describe(getFileTypesManager()->getFileTypeForExtension(L".ini")).startsWith(L"Configuration Settings"));
    EXPECT_FALSE(getFileTypesManager()->getFileTypeForURI(CURI{L"file:///C:/windows/"})->getName().isEmpty());
}
