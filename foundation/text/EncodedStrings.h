/*
 * Binds the general string class to one encoding per subclass, so that callers choose an encoding
 * by choosing a type. The subclasses add no state; their constructors only translate arguments,
 * above all the length of -1, which becomes the flag for terminated text.
 */
#pragma once

#include "foundation/text/CString.h"
#include "foundation/text/TextBuffer.h"

#include <cstdint>

namespace lumo {

// A string class for each encoding. A length of -1 says that the text is terminated and is to be measured; the
// constructors from an `IString` transcode.

class CUTF8String : public CString {
public:
    CUTF8String(const void* bytes, int32_t byteLength, int32_t charCount, StringInitMode mode)
        : CString(bytes, byteLength, charCount, byteLength == -1, *getUTF8CharEncoding(), mode)
    {}
    explicit CUTF8String(const IString& source) : CString(source, *getUTF8CharEncoding()) {}
};

class CCPString : public CString {
public:
    CCPString(const void* bytes, int32_t byteLength, int32_t charCount, StringInitMode mode)
        : CString(bytes, byteLength, charCount, byteLength == -1, *getCPCharEncoding(), mode)
    {}
    explicit CCPString(const IString& source) : CString(source, *getCPCharEncoding()) {}
};

class CWCharString : public CString {
public:
    // The length is in bytes although the pointer is to wide characters: three UTF-16 units are
    // given as 6.
    CWCharString(const wchar_t* text, int32_t byteLength, int32_t charCount, StringInitMode mode)
        : CString(text, byteLength, charCount, byteLength == -1, *getUTF16CharEncoding(), mode)
    {}
    explicit CWCharString(const IString& source) : CString(source, *getUTF16CharEncoding()) {}
};

class CUTF16String : public CString {
public:
    CUTF16String(const void* bytes, int32_t byteLength, int32_t charCount, StringInitMode mode)
        : CString(bytes, byteLength, charCount, byteLength == -1, *getUTF16CharEncoding(), mode)
    {}
};

class CUTF32String : public CString {
public:
    // One UTF-32 unit is one character, so the count serves as the character count too, and 5
    // units make 20 bytes. The test for -1 looks at the unit count, before any conversion to
    // bytes.
    CUTF32String(const uint32_t* units, int32_t unitCount, StringInitMode mode)
        : CString(units, toByteLength<uint32_t>(unitCount), unitCount, unitCount == -1, *getUTF32CharEncoding(), mode)
    {}
};

class CLatin1String : public CString {
public:
    // One length is enough, as a Latin-1 character is always one byte.
    CLatin1String(const char* text, int32_t length, StringInitMode mode) : CString(text, length, mode) {}
    explicit CLatin1String(const IString& source) : CString(source, *getLatin1CharEncoding()) {}
};

} // namespace lumo
