#pragma once

#include "foundation/object/CObject.h"
#include "io/streams/CPeekableInStream.h"

namespace lumo {

/// Reads UTF-16 code units from a stream, with one unit of look-ahead. Its failures raise `CParseError`.
class CParserBase : public CObject {
protected:
    bool hasMore() const { return !stream->isEndOfStream(); }
    void skipChars(int32_t count) { stream->skip(count * sizeof(wchar_t)); }

    // At the end of the stream these raise an error.

    wchar_t peekChar() const;
    wchar_t readChar();
    /// Consumes the next unit if it is this one.
    bool skipIf(wchar_t wanted);
    void expectChar(wchar_t expected);
    void expectCharIgnoreCase(wchar_t expected);
    /// Something must follow the white space.
    void skipWhitespace();

    // At the end of the stream these are false.

    bool isDigit() const { return isNextBetween(L'0', L'9'); }
    bool isZeroDigit() const { return isNextBetween(L'0', L'0'); }
    bool isNonZeroDigit() const { return isNextBetween(L'1', L'9'); }

    /// A unit that is no decimal digit gives -1, or an error if `strict` is set.
    static int32_t digitValue(wchar_t unit, bool strict);

    P<CPeekableInStream> stream; ///< Null until the first parse, and kept until the next.

private:
    bool isNextBetween(wchar_t first, wchar_t last) const;
};

} // namespace lumo
