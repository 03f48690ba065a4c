#pragma once

#include "io/streams/CMemoryIOStream.h"
#include "io/streams/StreamWrappers.h"

namespace lumo {

/// Reads a copy of a text's bytes, as they are and without the terminator.
class CStringInStream final : public TInStreamWrapper<CMemoryIOStream> {
public:
    explicit CStringInStream(const char* text);
    explicit CStringInStream(const wchar_t* text);
};

/// Collects what is written to it as a text. Closing it does not stop the writing.
class CStringOutStream final : public TOutStreamWrapper<CMemoryIOStream> {
public:
    /// The room to start with, in bytes; 0 stands for 65535.
    explicit CStringOutStream(int32_t initialSize = 0);

    bool isClosed() const override { return closed; }
    void close() override { closed = true; }

    /// Every byte written so far, NULs too, read in the process code page.
    String getString() const;

private:
    bool closed = false;
};

inline P<CStringInStream> createStringInStream(const wchar_t* text)
{
    return makeObject<CStringInStream>(text);
}

} // namespace lumo
