#include "io/streams/CTextFileReader.h"

#include "foundation/errors/CException.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/streams/IStreamManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace lumo {
namespace {

using namespace std::string_view_literals;

struct ByteOrderMark {
    std::string_view bytes;
    TextFileEncoding encoding = TextFileEncoding::utf8;
    size_t swappedUnitSize = 0; ///< Not 0 for a text whose units have their high byte first.
};

/// UTF-32 comes before UTF-16, whose mark its own begins with.
constexpr ByteOrderMark byteOrderMarks[] = {
    {"\x00\x00\xFE\xFF"sv, TextFileEncoding::utf32, 4},
    {"\xFF\xFE\x00\x00"sv, TextFileEncoding::utf32},
    {"\xFE\xFF", TextFileEncoding::utf16, 2},
    {"\xFF\xFE", TextFileEncoding::utf16},
    {"\xEF\xBB\xBF"},
    // There is no decoder for these: the mark is dropped and the rest read as UTF-8.
    {"+/v8"}, // UTF-7
    {"+/v9"},
    {"+/v+"},
    {"+/v/"},
    {"\xF7\x64\x4C"},     // UTF-1
    {"\xDD\x73\x66\x73"}, // UTF-EBCDIC
    {"\x0E\xFE\xFF"},     // SCSU
    {"\xFB\xEE"},         // BOCU-1
    {"\x84\x31\x95\x33"}, // GB-18030
};

String decodeUTF32(std::string_view bytes)
{
    std::vector<uint32_t> terminated(bytes.size() / sizeof(uint32_t) + 1);
    std::memcpy(terminated.data(), bytes.data(), (terminated.size() - 1) * sizeof(uint32_t));
    return toWCharString(makeUTF32String(terminated.data()));
}

String decode(std::string_view bytes, TextFileEncoding encoding)
{
    if (bytes.empty())
        return {};
    const auto size = static_cast<int32_t>(bytes.size());
    switch (encoding) {
    case TextFileEncoding::latin1: return makeLatin1String(bytes.data(), size);
    case TextFileEncoding::utf8: return makeWCharStringFromUTF8(bytes.data(), size);
    case TextFileEncoding::utf16: return makeWCharStringFromUTF16(bytes.data(), size);
    case TextFileEncoding::utf32: return decodeUTF32(bytes);
    default: return makeCPString(bytes.data(), size);
    }
}

void swapByteOrder(IMemoryBlock& block, size_t unitSize)
{
    uint8_t* const data = block.getData();
    for (size_t end = unitSize; end <= static_cast<size_t>(block.getSize()); end += unitSize)
        std::reverse(data + end - unitSize, data + end);
}

const ByteOrderMark* findByteOrderMark(std::string_view bytes)
{
    const auto* const mark =
        std::ranges::find_if(byteOrderMarks, [&](const ByteOrderMark& each) { return bytes.starts_with(each.bytes); });
    return mark == std::end(byteOrderMarks) ? nullptr : mark;
}

String load(IInStream& source, TextFileEncoding encodingWithoutMark)
{
    const P<IMemoryBlock> block = readToEnd(source);
    const std::string_view bytes(reinterpret_cast<const char*>(block->getConstData()), block->getSize());
    const ByteOrderMark* const mark = findByteOrderMark(bytes);
    if (!mark)
        return decode(bytes, encodingWithoutMark);
    if (mark->swappedUnitSize != 0)
        swapByteOrder(*block, mark->swappedUnitSize);
    return decode(bytes.substr(mark->bytes.size()), mark->encoding);
}

} // namespace

size_t measureByteOrderMark(std::string_view bytes)
{
    const ByteOrderMark* const mark = findByteOrderMark(bytes);
    return mark ? mark->bytes.size() : 0;
}

CTextFileReader::CTextFileReader(P<IInStream> stream, TextFileEncoding encoding)
    : source(std::move(stream)), text(load(*source, encoding))
{}

CTextFileReader::CTextFileReader(const IURI& uri, TextFileEncoding encoding)
    : CTextFileReader(openInStream(uri, ShareKind::readWrite), encoding)
{}

String CTextFileReader::readLine()
{
    if (!lines.hasMore())
        throw CException(L"Error readline. No more lines to read");
    return lines.next();
}

String CTextFileReader::readAllLines()
{
    std::wstring joined;
    while (lines.hasMore()) {
        if (!joined.empty())
            joined += L'\n';
        joined += WideText(lines.next()).view();
    }
    return makeWCharString(joined);
}

} // namespace lumo
