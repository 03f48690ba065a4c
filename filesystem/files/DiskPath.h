#pragma once

#include "foundation/io/IURI.h"

#include <string>
#include <string_view>

// Windows paths that are safe to hand to a call that searches, moves or deletes.

namespace lumo::win32 {

constexpr std::wstring_view longPathPrefix = LR"(\\?\)";

/// The path of the one item that the URI names. A name that ends with a dot or a blank, as disks written by other
/// systems have them, puts the path in the long form, which alone keeps it. Empty, which every call rejects, when
/// Windows would reach some other item all the same: for another scheme, and for a path with a NUL, a wildcard or a
/// name such as "...".
std::wstring getDiskPath(const IURI& uri);

/// Whether the path that `uriToPath` gives, by which the disk streams open a file, reaches the URI's item. True for a
/// URI of another scheme.
bool isReachedByPlainPath(const IURI& uri);

/// The path of a "file" URI for a call that opens it. Empty when it has none that Windows could take: for another
/// scheme, a path with a NUL, at which Windows would cut it, and one too long to be written.
String getOpenablePath(const IURI& uri);

/// When Windows takes the name for a device, such as "nul", "Con .txt" or "com9.wav", the length of its stem, which
/// ends before the first dot and its blanks. Zero for any other name.
size_t getDeviceStemLength(std::wstring_view name);

/// True when a name in the path ends with a dot or a blank, which Windows drops from a path in the plain form.
bool hasTrimmedName(std::wstring_view path);

bool isDriveRoot(std::wstring_view path);

/// A drive's root keeps its backslash: without it, it would name the drive's current folder.
std::wstring withoutFinalSeparator(std::wstring path);

/// Absolute and without a final separator. A bare "C:" stands for the root. Empty when Windows declines.
std::wstring getFullPath(std::wstring path);

/// Of a full path. Empty for a root.
std::wstring getParentPath(const std::wstring& path);

/// The entry of a folder that is given by its full path; in the long form where Windows would misread the plain one.
std::wstring getEntryPath(std::wstring folder, std::wstring_view name);

} // namespace lumo::win32
