/*
 * Exercises three Windows helpers: version comparison on made-up versions, reading text of unknown
 * length into a growing buffer, and looking up functions in system libraries. Only the last line
 * of the version test asks the running system.
 */
#include "foundation/win32/Library.h"
#include "foundation/win32/QueryText.h"
#include "foundation/win32/SystemFunctions.h"

#include <gtest/gtest.h>

using namespace lumo::win32;

TEST(WindowsVersions, AreComparedWithinTheirOwnFamily)
{
    constexpr WindowsVersion seven{true, 6, 1}, server2003{true, 5, 2}, millennium{false, 4, 90};

    // The first pair of numbers applies to NT and the second to the other family. A noVersion in
    // the pair that applies gives false, whatever the other pair says.
    EXPECT_TRUE(seven.isAtLeast(6, 1, noVersion, noVersion));
    EXPECT_TRUE(seven.isAtLeast(5, 9, noVersion, noVersion));
    EXPECT_FALSE(seven.isAtLeast(6, 2, 4, 0));
    EXPECT_FALSE(seven.isAtLeast(5, noVersion, 4, 0));
    EXPECT_TRUE(millennium.isAtLeast(5, 0, 4, 10));
    EXPECT_FALSE(millennium.isAtLeast(3, 0, noVersion, noVersion));

    // Here the major number must match and the minor one may be higher: 5.2 passes for 5.1, but
    // 6.1 does not. Outside NT the answer is false.
    EXPECT_TRUE(server2003.is(5, 1));
    EXPECT_FALSE(server2003.is(5, 3));
    EXPECT_FALSE(seven.is(5, 1));
    EXPECT_FALSE(millennium.is(4, 0));

    EXPECT_TRUE(isWindowsNT() && isWindowsVersionAtLeast(5, 1));
}

TEST(QueryText, GrowsItsBufferUntilTheTextFits)
{
    const auto read = [](wchar_t* buffer, DWORD capacity) {
        return GetEnvironmentVariableW(L"LUMO_TEST", buffer, capacity);
    };
    // With its terminator, a text of MAX_PATH - 1 characters takes exactly MAX_PATH; the next
    // length needs one more, for which Windows returns the required size instead of the length.
    for (const size_t length : {1, MAX_PATH - 1, MAX_PATH, 5000}) {
        const std::wstring text(length, L'x');
        SetEnvironmentVariableW(L"LUMO_TEST", text.c_str());
        EXPECT_EQ(queryText(read), text);
    }

    SetEnvironmentVariableW(L"LUMO_TEST", nullptr);
    // The answer is stored first so that no expectation runs between the query and GetLastError,
    // where it could change the error code.
    const bool answered = queryText(read).has_value();
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ENVVAR_NOT_FOUND});
    EXPECT_FALSE(answered);
}

TEST(Libraries, GiveNullForWhatThisWindowsLacks)
{
    const ModuleHandle version = loadSystemLibrary(L"version.dll");
    EXPECT_TRUE(findFunction<void()>(version.get(), "VerQueryValueW"));
    EXPECT_FALSE(findFunction<void()>(version.get(), "NoSuchFunction"));
    // A library that fails to load gives a null handle, and the lookup must answer null for that
    // as well.
    EXPECT_FALSE(findFunction<void()>(loadSystemLibrary(L"no-such.dll").get(), "VerQueryValueW"));
}
