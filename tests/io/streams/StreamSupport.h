/*
 * Wraps bytes in a memory stream and reads a stream back as a string, either its whole memory
 * block or one lax read, so that tests compare plain text.
 */
#pragma once

#include "io/streams/CMemoryIOStream.h"
#include "tests/support/BlockText.h"
#include "tests/support/Errors.h"
#include "tests/support/PrintString.h"

#include <string>
#include <string_view>

namespace lumo {

using support::blockOf;

inline P<CMemoryIOStream> streamOf(std::string_view bytes)
{
    return makeObject<CMemoryIOStream>(blockOf(bytes));
}

inline std::string contentOf(const CMemoryIOStream& stream)
{
    return support::bytesOf(*stream.getMemoryBlock());
}

/// What one lax read delivers.
inline std::string take(IInStream& stream, int32_t count = 100)
{
    std::string bytes(count, '\0');
    // A short read shrinks the string, so the NUL padding never reaches a comparison.
    bytes.resize(stream.readLax(bytes.data(), count));
    return bytes;
}

} // namespace lumo
