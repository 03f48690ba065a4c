#pragma once

#include "filesystem/shell/ShellIdURI.h"
#include "io/uri/CURI.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

namespace support {

/// Plays the host's part, which is to initialise COM.
class ComTest : public testing::Test {
protected:
    ComTest() { CoInitialize(nullptr); }
    ~ComTest() override { CoUninitialize(); }
};

/// `listOf(L"/ab/cd")`
inline lumo::P<lumo::win32::CItemIDList> listOf(const lumo::String& path)
{
    return lumo::win32::parseShellIdURI(lumo::CURI{L"shellid:" + path});
}

/// The reverse of `listOf`, except that it tells the null list from the empty one.
inline lumo::String textOf(const lumo::win32::CItemIDList& list)
{
    return list.isNull() ? L"null" : lumo::win32::createShellIdURI(list, false)->getPath();
}

} // namespace support
