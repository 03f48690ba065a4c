#pragma once

#include "foundation/io/IURI.h"

#include <string>
#include <string_view>

// How a "file" URI becomes a Windows path. There are two ways, for two purposes:
// - `uriToPath` (`IPathes`) gives the path as the URI writes it: the text that messages show and that
//   `ISystem::uriToPath` hands out. Windows may read it as another item.
// - `getDiskPath` gives the path that reaches the URI's own item. Every call that opens, searches, creates, moves or
//   deletes an item takes it, or a path that the functions below build from it: the disk streams, the stores,
//   `IPathes::exists`, the file system, the system object, and the shell where it parses a "file" URI into an item
//   (`uriToItemIDList`).
// - The shell's other calls take the plain path. None of them changes the item, and Wine's shell parses no long form
//   of a name whose end Windows drops: `openURI` hands the path to the program that opens the item, which reads it by
//   the same rules and may not take the long form; the file types and `getAssociatedApplication` ask only about the
//   name; `isRecycleBin` asks what the shell takes the folder for; `getFileIconURI` asks for the icon that the shell
//   shows, which for such a name may be that of the sibling that Windows reads alike. The volume look-ups, too, take
//   the plain path: they ask only for the drive or share above the item.
// The other functions here serve those two: `requireDiskPath` is `getDiskPath` for an opener; `toPlainForm` and
// `resolveDotNames` rewrite a path's text and ask Windows nothing; the name tests tell where Windows reads a name as
// another item or as a device; and the full, parent and entry paths are built from a path that `getDiskPath` gave
// without losing its exactness.

namespace lumo::win32 {

constexpr std::wstring_view longPathPrefix = LR"(\\?\)";
constexpr std::wstring_view longNetworkPrefix = LR"(\\?\UNC\)";
constexpr std::wstring_view networkPrefix = LR"(\\)";

/// The plain form of a long path: "\\?\UNC\server\share" as "\\server\share", "\\?\C:\a" as "C:\a". Any other path
/// as it is.
std::wstring toPlainForm(std::wstring path);

/// The path of the one item that the URI names, its "." and ".." resolved by `resolveDotNames`: the plain path where
/// Windows reads every name as it is written, otherwise the long form of the full path, which alone keeps such names as
/// disks written by other systems have them. Empty, which every call rejects, where no form reaches the item: for
/// another scheme, for a "file" URI whose path is empty (such as "file:///") or whose authority cannot be read, and for
/// a path with a NUL or a wildcard. A server's URI, "file://server" as "file://server/", gives its root "\\server\",
/// which opens as no file. Empty too where Windows would open a device by the plain path, as it does for "d/nul.json":
/// no file of such a name is read or made. Raises the `CError` of `uriToPath` for a long path that has no long form.
std::wstring getDiskPath(const IURI& uri);

/// The path with its "." and ".." resolved, one name at a time, as Windows resolves them before it reads the other
/// names, which stay as they are written. So Windows' own rule holds, that a "." or ".." makes the name before it the
/// last ("a \." gives "a "), while the end that Windows would then drop stays for `hasTrimmedName` to see. A ".." stops
/// at the root and stays at the start of a relative path, which gives "." where it climbs back to its start; empty
/// names go. Past the root the result ends with a separator where the path does (".\" for "a\..\"), and it has
/// backslashes where the path has either separator.
std::wstring resolveDotNames(std::wstring_view path);

/// Whether Windows opens a device by the path and not a file: where the last name of a plain path is one such as
/// "nul", "Aux.ogg", "com1 .txt" or "CONIN$", or where the path is a device's own, such as "\\.\COM1". Windows is
/// asked how it reads the path, which opens nothing: opening a port already acts on it, and the names differ between
/// versions of Windows. The long form takes every name as it is written.
bool isDevicePath(const std::wstring& path);

/// `getDiskPath`, for a call that opens the item, and so has to have a path: raises `CFileNotFoundError` for the URI
/// where there is none. Where the call may make a file and the URI names a device, the error is
/// `CFileAccessDeniedError`: no file can be made by such a name, as none can where a folder is.
std::wstring requireDiskPath(const IURI& uri, bool mayMakeFile);

/// "." or "..", which Windows resolves before it reads the other names.
bool isDotSegment(std::wstring_view name);

/// Whether Windows, reading the name in a plain path, drops its end: the final dots and blanks of the last name, and
/// the final dot of any other. False for "." and "..", which are no names.
bool isTrimmedName(std::wstring_view name, bool isLast);

/// True when Windows would not read every name of the path's plain form as it is written; the path may have the long
/// form. The name before a final separator counts as the last, since a "." may be put after it.
bool hasTrimmedName(std::wstring_view path);

/// When some Windows takes the name for a device, such as "nul", "Con .txt", "com9.wav" or "CONIN$", the length of its
/// stem, which ends before the first dot and its blanks. Zero for any other name. For names that are yet to be made:
/// it judges as the widest rule does, where `isDevicePath` asks the running system.
size_t getDeviceStemLength(std::wstring_view name);

bool isDriveRoot(std::wstring_view path);

/// A drive's root keeps its backslash: without it, it would name the drive's current folder.
std::wstring withoutFinalSeparator(std::wstring path);

/// Absolute and without a final separator. A bare "C:" stands for the root. Empty when Windows declines.
std::wstring getFullPath(std::wstring path);

/// Of a full path, in the form that reaches that folder itself. Empty for a root.
std::wstring getParentPath(const std::wstring& path);

/// The entry of a folder that is given by its full path; in the long form where Windows would misread the plain one, or
/// take it for a device: a file "aux.ogg" that another system wrote is a file all the same.
std::wstring getEntryPath(std::wstring folder, std::wstring_view name);

} // namespace lumo::win32
