#pragma once

#include "foundation/io/IURI.h"

#include <windows.h>

#include <shellapi.h>

// The programs that the shell associates with documents and addresses.

namespace lumo::win32 {

/// Hands the shell a "file" URI as its path and any other as its text. Failure is not reported.
void openURI(const IURI& uri, decltype(&ShellExecuteW) execute = ShellExecuteW);

/// The "file" URI of the program that opens the document; null when there is none.
P<IURI> getAssociatedApplication(const IURI& uri);

} // namespace lumo::win32
