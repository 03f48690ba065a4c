#include "foundation/text/CString.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/TextBuffer.h"

#include <algorithm>
#include <limits>
#include <new>

namespace lumo {
namespace {

TextBuffer transcode(const TextView& text, const ICharEncoding& encoding)
{
    const MeasuredText measured{text, encoding};
    return TextBuffer::build(encoding, [&](TextBuffer& result) { result.putText(measured); });
}

} // namespace

CString::CString(const void* bytes, int32_t byteLength, int32_t charCount, bool nullTerminated,
                 const ICharEncoding& encoding, StringInitMode mode)
    : content(bytes, byteLength, encoding, charCount),
      nullTerminated(nullTerminated),
      ownsBuffer(mode != StringInitMode::borrow)
{
    init(mode);
}

CString::CString(const char* text, int32_t length, StringInitMode mode)
    : CString(text, length, length, length == -1, *getLatin1CharEncoding(), mode)
{}

CString::CString(const IString& source, const ICharEncoding& encoding) : CString(transcode(source, encoding)) {}

CString::CString(TextBuffer&& buffer) : content(buffer.getView()), nullTerminated(true), ownsBuffer(true)
{
    content.data = buffer.release();
}

CString::CString(const CString& other)
    : CString(other.getData(), other.getByteLength(), other.getLength(), true, *other.content.encoding,
              StringInitMode::copy)
{}

CString::~CString()
{
    // Not a delete expression: an adopted buffer may be an array of any unit type.
    if (ownsBuffer)
        ::operator delete[](const_cast<uint8_t*>(content.data));
}

void CString::init(StringInitMode mode)
{
    const ICharEncoding& encoding = *content.encoding;
    if (content.byteLength == -1)
        content.byteLength = encoding.getTerminatedLength(content.data);

    // Half a unit would shift the terminator, and any text added later, off the unit boundary.
    if (const int32_t excess = checkByteLength(content.byteLength) % encoding.getEncodedLength(0)) {
        content.byteLength -= excess;
        nullTerminated = false;
    }
    content.charCount = content.getLength();

    if (mode == StringInitMode::copy) {
        const auto putAll = [&](TextBuffer& copy) { copy.putRange(content, {}, content.getEnd()); };
        content.data = TextBuffer::build(encoding, putAll).release();
        nullTerminated = true;
    }
}

P<ICharEncoding> CString::getEncoding() const
{
    return const_cast<ICharEncoding*>(content.encoding);
}

P<IString> CString::toNullTerminated() const
{
    if (nullTerminated)
        return share(*this);
    return makeObject<CString>(*this);
}

StringPosition CString::getPosition(int32_t index) const
{
    return {index, content.encoding->advance(content.data, content.byteLength, index)};
}

StringPosition CString::movePosition(StringPosition position, int32_t delta) const
{
    if (delta == 0)
        return position;
    if (position.isEndMarker())
        position = content.getEnd();

    const auto index = static_cast<int32_t>(
        std::min<int64_t>(int64_t{position.charIndex} + delta, std::numeric_limits<int32_t>::max()));
    if (delta < 0 || position.byteOffset < 0)
        return getPosition(index);

    const int32_t offset = position.byteOffset;
    const int32_t distance = content.encoding->advance(content.data + offset, content.byteLength - offset, delta);
    return {index, distance < 0 ? -1 : offset + distance};
}

uint32_t CString::nextChar(StringPosition& position) const
{
    StringPosition next = content.locate(position);
    uint32_t codePoint = 0;
    if (next.charIndex >= content.charCount || !content.read(next, codePoint))
        return 0;
    position = next;
    return codePoint;
}

uint32_t CString::prevChar(StringPosition& position) const
{
    if (position.charIndex == 0)
        return 0;
    if (!isReversible())
        throw CMethodNotImplementedError();

    const StringPosition from = content.locate(position);
    uint32_t codePoint = 0;
    const int32_t start =
        content.encoding->decodeBackwardLax(codePoint, content.data, content.byteLength, from.byteOffset);
    position = start < 0 ? StringPosition{} : StringPosition{from.charIndex - 1, start};
    return codePoint;
}

uint32_t CString::getCharAt(StringPlace at) const
{
    StringPosition position = content.locate(at);
    uint32_t codePoint = 0;
    return content.read(position, codePoint) ? codePoint : 0;
}

uint32_t CString::getCharAtChecked(StringPlace at) const
{
    const int32_t index = at.position.charIndex;
    return index >= 0 && index < content.charCount ? getCharAt(at) : 0;
}

P<IString> CString::substring(StringPlace from, StringPlace to) const
{
    const StringPosition begin = content.locate(from);
    StringPosition end = content.locate(to);
    if (end.charIndex < begin.charIndex || end.byteOffset < begin.byteOffset)
        end = begin;
    return makeObject<CStringSlice>(content.data + begin.byteOffset, end.byteOffset - begin.byteOffset,
                                    end.charIndex - begin.charIndex, *content.encoding, getRoot());
}

P<CString> newUTF8CString(const IString& source)
{
    return makeObject<CString>(source, *getUTF8CharEncoding());
}

} // namespace lumo
