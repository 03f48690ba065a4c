#pragma once

#include "foundation/io/IURI.h"
#include "foundation/io/StreamInterfaces.h"
#include "io/streams/CStringLineTokenizerEnum.h"
#include "io/streams/ITextFileReader.h"

#include <string_view>

namespace lumo {

/// How to read a text that has no byte-order mark. Any other value counts as the code page.
enum class TextFileEncoding : int32_t { codePage = 0, latin1 = 1, utf8 = 2, utf16 = 3, utf32 = 4 };

/// How many bytes at the start are a byte-order mark, which the reader skips: 0 for none.
size_t measureByteOrderMark(std::string_view bytes);

/// Loads and decodes all of its source when it is made. Bytes that do not decode are dropped.
class CTextFileReader final : public CObject, public virtual ITextFileReader {
public:
    /// Keeps the stream, open, for as long as it lives.
    CTextFileReader(P<IInStream> stream, TextFileEncoding encoding);
    CTextFileReader(const IURI& uri, TextFileEncoding encoding);

    bool hasMoreLines() const override { return lines.hasMore(); }
    void reset() override { lines.reset(); }
    String readLine() override;
    String readAllLines() override;
    int32_t countLines() const override { return lines.countLines(); }
    String getText() const override { return text; }

private:
    const P<IInStream> source;
    const String text;
    CStringLineTokenizerEnum lines{text};
};

} // namespace lumo
