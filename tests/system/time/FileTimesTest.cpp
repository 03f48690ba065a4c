#include "foundation/win32/UniqueHandle.h"
#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "system/time/CFileTimes.h"
#include "system/time/TimeConversion.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace lumo;
using namespace lumo::win32;

TEST(FileTimes, ConvertAround1900TruncatingTowardZero)
{
    const auto at = [](int64_t ticksFrom1900) {
        const uint64_t ticks = 94'354'848'000'000'000 + ticksFrom1900;
        return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    };
    for (const auto& [ticks, millis] : {std::pair{0, 0}, {9'999, 0}, {10'000, 1}, {-15'000, -1}})
        EXPECT_EQ(fileTimeToMilliseconds(at(ticks)), millis);
    EXPECT_EQ(fileTimeToMicroseconds({0, 0}), -9'435'484'800'000'000);
    for (const int64_t time : {0ll, -1ll, 3'600'000'000'000'123ll})
        EXPECT_EQ(toTicks(microsecondsToFileTime(time)), toTicks(at(time * 10)));
}

TEST(FileTimes, AreReadFromAFileOrElseZero)
{
    const support::ScratchFolder scratch;
    const std::wstring path = scratch.write(L"file", "");
    const P<IURI> file = pathToURI(path.c_str());
    const auto expectZeros = [](const IURI& uri) {
        const P<IFileTimes> times = makeWin32FileTimes(uri);
        EXPECT_EQ(times->getCreationTime() | times->getLastAccessTime() | times->getLastWriteTime(), 0);
    };

    {
        const KernelHandle unshared{CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        const FILETIME accessed = microsecondsToFileTime(3'700'000'000'000'000);
        const FILETIME written = microsecondsToFileTime(3'600'000'000'123'456);
        ASSERT_TRUE(SetFileTime(unshared.get(), nullptr, &accessed, &written));
        expectZeros(*file);
    }

    const P<IFileTimes> times = makeWin32FileTimes(*file);
    EXPECT_GT(times->getCreationTime(), 0);
    EXPECT_EQ(times->getLastAccessTime(), 3'700'000'000'000);
    EXPECT_EQ(times->getLastWriteTime(), 3'600'000'000'123);

    expectZeros(*pathToURI(scratch.path().c_str()));
    expectZeros(*pathToURI(scratch.path(L"missing").c_str()));
    expectZeros(CURI{L"http://host/file"});
    expectZeros(CURI{file->toString() + L"%00.txt"});
}
