#pragma once

#include "filesystem/IFileSystem.h"
#include "foundation/io/StreamInterfaces.h"

#include <functional>

// What the copies and moves of the file systems, their manager and the system object share.

namespace lumo {

/// A localised text in which "%SRC%" and "%DEST%" stand for the two URIs and "%MSG%" for the reason.
struct TransferFailure {
    const char* key;
    const wchar_t* defaultText;

    /// Raises `CFileError`, without a URI.
    [[noreturn]] void raise(const IURI& source, const IURI& destination, const String& reason = {}) const;
};

/// Neither empty nor ending with "/".
bool isFileForm(const IURI& uri);

/// Raises `CInvalidArgError` unless both are.
void requireFileForms(const IURI& source, const IURI& destination);

/// Copies the rest of the input. `goOn` hears the count of each read before its bytes are written, and ends the copy
/// by answering false. True when the input's end was reached.
bool pumpStream(IInStream& input, IOutStream& output, int32_t bufferSize, const std::function<bool(int32_t)>& goOn);

constexpr int32_t defaultCopyBufferSize = 65536;

/// The same, with a listener or none. A size that is not positive stands for the default.
bool copyStream(IInStream& input, IOutStream& output, ICopyProgressListener* listener, int32_t bufferSize);

} // namespace lumo
