#include "io/streams/DiskStreams.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "tests/io/streams/StreamSupport.h"
#include "tests/support/FakeCall.h"
#include "tests/support/ScratchFolder.h"

namespace lumo::win32 {
namespace {

using enum CreationKind;
using support::descriptionOf;
using support::FakeCall;

class DiskStreams : public testing::Test {
protected:
    P<IURI> uriOf(std::wstring_view name) const { return pathToURI(folder.path(name).c_str()); }

    const support::ScratchFolder folder;
    const std::wstring path = folder.write(L"digits", "0123456789");
    const P<IURI> digits = uriOf(L"digits");
};

TEST_F(DiskStreams, OpenFilesWithAwkwardNames)
{
    for (const std::wstring& name : {std::wstring(L"a b#1%41 \u00E9\u65E5\U0001F600.ogg"), std::wstring(250, L'x')}) {
        const CURI uri{uriOf(name)->toASCIIString()};
        CDiskOutStream{uri, ShareKind::none, createAlways, false}.write("abc", 3);
        CDiskInStream stream{*uriOf(name), ShareKind::read};
        EXPECT_EQ(take(stream), "abc");
        stream.close();
        EXPECT_TRUE(DeleteFileW((LR"(\\?\)" + folder.path(name)).c_str()));
    }
}

// In a plain path Windows reads "a." and "a " as "a", and "m." before a separator as "m"; it keeps a blank there.
TEST_F(DiskStreams, ReachEachFileByItsOwnNameWhereWindowsWouldReadNamesAlike)
{
    const std::wstring names[] = {L"t\\a",    L"t\\a.",    L"t\\a ",   L"m\\a", L"m.\\a",
                                  L"r\\a\\g", L"r\\a \\g", L"r\\ \\f", L"r\\f"};
    const auto contents = [&] {
        std::vector<std::string> all;
        for (const std::wstring& name : names)
            all.push_back(folder.read(name));
        return all;
    };
    const auto contentOf = [](const std::wstring& name) { return std::string(UTF8Text(name.c_str()).view()); };
    for (const std::wstring& name : names)
        folder.write(name, contentOf(name));

    for (const std::wstring& name : names) {
        SCOPED_TRACE(testing::Message() << name);
        const std::string content = contentOf(name);
        EXPECT_TRUE(getPathes()->exists(*uriOf(name)));
        CDiskInStream input{*uriOf(name), ShareKind::read};
        EXPECT_EQ(take(input), content);
        input.close();

        std::vector<std::string> expected = contents();
        expected[&name - names] = "new";
        CDiskOutStream{*uriOf(name), ShareKind::none, createAlways, false}.write("new", 3);
        EXPECT_EQ(contents(), expected);
        folder.write(name, content);
    }
    for (const wchar_t* missing : {L"t\\a..", L"m..\\a"}) {
        EXPECT_FALSE(getPathes()->exists(*uriOf(missing))) << missing;
        EXPECT_THROW(CDiskInStream(*uriOf(missing), ShareKind::read), CFileNotFoundError) << missing;
    }
}

TEST_F(DiskStreams, CreateReplaceAndDeleteAsAsked)
{
    EXPECT_EQ(CDiskOutStream(*digits, ShareKind::none, openAlways, false).getSize(), 10);
    EXPECT_THROW(CDiskOutStream(*digits, ShareKind::none, createNew, false), CError);
    EXPECT_EQ(folder.read(L"digits"), "0123456789");
    EXPECT_EQ(CDiskOutStream(*uriOf(L"fresh"), ShareKind::none, createNew, false).getSize(), 0);
    EXPECT_EQ(CDiskOutStream(*digits, ShareKind::none, createAlways, false).getSize(), 0);

    CURI name{*uriOf(L"new")};
    CDiskOutStream temporary{name, ShareKind::none, openAlways, true};
    name.makeRelative(name);
    EXPECT_TRUE(folder.exists(L"new"));
    temporary.close();
    EXPECT_FALSE(folder.exists(L"new"));
    EXPECT_THROW(temporary.getPosition(), CStreamClosedError);
    EXPECT_EQ(temporary.getURI()->getName(), L"new");
}

TEST_F(DiskStreams, FindNoFileForWhatNamesNone)
{
    for (const String& text :
         {digits->toString() + L"x", uriOf(L"no\\file")->toString(), digits->toString() + L"%00.ogg",
          L"other:" + digits->getRawSchemeSpecificPart(), L"file://"_s})
        EXPECT_THROW(CDiskInStream(CURI(text), ShareKind::read), CFileNotFoundError) << testing::PrintToString(text);

    EXPECT_THROW(CDiskOutStream(CURI(digits->toString() + L"%00.tmp"), ShareKind::none, createAlways, false),
                 CFileNotFoundError);
    EXPECT_EQ(folder.read(L"digits"), "0123456789");
}

TEST_F(DiskStreams, TellWhyAFileCannotBeOpened)
{
    EXPECT_THROW(CDiskInStream(*digits->getParentURI(), ShareKind::read), CFileAccessDeniedError);
    EXPECT_THROW(CDiskInStream(*digits, ShareKind{3}), CInvalidArgError);
    EXPECT_THROW(CDiskOutStream(*digits, ShareKind::none, CreationKind{0}, false), CInvalidArgError);

    const CDiskInStream exclusive{*digits, ShareKind::none};
    EXPECT_EQ(support::descriptionOf<CError>([&] { CDiskInStream(*digits, ShareKind::read); }),
              getWin32ErrorText(ERROR_SHARING_VIOLATION));
}

TEST_F(DiskStreams, LetOthersDeleteAFileThatIsSharedForWriting)
{
    const CDiskInStream stream{*digits, ShareKind::readWrite};
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

TEST_F(DiskStreams, StayBeyondTheEndWhenSkippingThere)
{
    CDiskInStream stream{*digits, ShareKind::read};
    stream.seekFromBegin(0xFFFFFFFF - 20);
    stream.skip(20);
    EXPECT_EQ(stream.skipLax(5), 0);
    EXPECT_EQ(stream.getPosition(), 0xFFFFFFFF);
    EXPECT_TRUE(stream.isEndOfStream());
}

TEST_F(DiskStreams, ReportAWriteThatTheSystemRefuses)
{
    CDiskIOStream stream{*digits, ShareKind::read, openExisting, FileAccess::read, false};
    EXPECT_THROW(stream.write("a", 1), CError);
    EXPECT_EQ(take(stream, 1), "0");
}

/// Its handle is a string that takes two bytes at a time, and six in all.
BOOL WINAPI writeLittle(HANDLE file, const void* data, DWORD count, DWORD* written, OVERLAPPED*)
{
    auto& content = *static_cast<std::string*>(file);
    *written = std::min<DWORD>({count, 2, static_cast<DWORD>(6 - content.size())});
    content.append(static_cast<const char*>(data), *written);
    return TRUE;
}

TEST_F(DiskStreams, FinishAShortWriteOrFail)
{
    std::string content;
    EXPECT_TRUE(writeAll(&content, "abcde", 5, writeLittle));
    EXPECT_EQ(content, "abcde");
    EXPECT_FALSE(writeAll(&content, "fg", 2, writeLittle));
}

TEST_F(DiskStreams, WriteOnAfterTheSystemTakesPartOfAWrite)
{
    const DiskFunctions twoBytesAtATime{
        FakeCall{[](HANDLE file, const void* data, DWORD count, DWORD* written, OVERLAPPED* overlapped) {
            return WriteFile(file, data, std::min<DWORD>(count, 2), written, overlapped);
        }}};
    CDiskOutStream{*digits, ShareKind::none, createAlways, false, twoBytesAtATime}.write("abcde", 5);
    EXPECT_EQ(folder.read(L"digits"), "abcde");

    const DiskFunctions nothingAtAll{FakeCall{[](HANDLE, const void*, DWORD, DWORD* written, OVERLAPPED*) {
        *written = 0;
        return TRUE;
    }}};
    CDiskIOStream stream{*digits, ShareKind::none, openExisting, FileAccess::readWrite, false, nothingAtAll};
    EXPECT_EQ(descriptionOf<CError>([&] { stream.write("f", 1); }), getWin32ErrorText(ERROR_WRITE_FAULT));
}

// No file of such a name is there to be read, and none is made: as where a folder stands, the access is denied.
TEST_F(DiskStreams, OpenNoDeviceNorMakeAFileOfItsName)
{
    folder.write(L"nul.json", "kept"); // as another system may have written it
    for (const wchar_t* name :
         {L"aux.ogg", L"COM1.ogg", L"con.ogg", L"nul.xml", L"lpt1", L"nul .ogg", L"Nul.Ogg", L"CONIN$", L"nul.json"}) {
        EXPECT_THROW(CDiskInStream(*uriOf(name), ShareKind::read), CFileNotFoundError) << name;
        EXPECT_THROW(CDiskIOStream(*uriOf(name), ShareKind::none, openExisting, FileAccess::readWrite, false),
                     CFileNotFoundError)
            << name;
        for (const CreationKind creation : {openAlways, createAlways})
            EXPECT_THROW(CDiskOutStream(*uriOf(name), ShareKind::none, creation, false), CFileAccessDeniedError)
                << name;
    }
    EXPECT_EQ(folder.read(L"nul.json"), "kept");

    // In the long form such a name is a file like any other.
    const std::wstring folderName(240, L'x');
    folder.write(folderName + L"\\aux.ogg", "abc");
    CDiskInStream file{*uriOf(folderName + L"\\aux.ogg"), ShareKind::read};
    EXPECT_EQ(take(file), "abc");
}

} // namespace
} // namespace lumo::win32
