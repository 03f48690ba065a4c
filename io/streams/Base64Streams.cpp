#include "io/streams/Base64Streams.h"

#include "foundation/text/Base64.h"

#include <algorithm>
#include <array>
#include <string>

namespace lumo {
namespace {

constexpr int32_t workBufferSize = 0x100000;

constexpr auto digitValues = [] {
    constexpr uint8_t outsideAlphabet = 128;
    std::array<uint8_t, 256> values;
    values.fill(outsideAlphabet);
    for (uint8_t value = 0; value < base64Alphabet.size(); ++value)
        values[base64Alphabet[value]] = value;
    return values;
}();

/// Turns the block's text into its bytes. They are fewer, so each is stored behind the characters still to be read.
void decodeInPlace(IMemoryBlock& block)
{
    auto* const data = block.getData();
    const auto length = static_cast<int32_t>(std::find(data, data + block.getSize(), 0) - data);
    int32_t size = 0;
    for (int32_t index = 0; index + 1 < length; ++index) {
        // The first three characters of a group each start a byte, which the next character completes.
        if (const int shift = 2 * (index % 4 + 1); shift < 8)
            data[size++] =
                static_cast<uint8_t>(digitValues[data[index]] << shift | digitValues[data[index + 1]] >> (6 - shift));
    }
    block.setSize(size);
}

std::string encodeUnpadded(const IMemoryBlock& block)
{
    const String padded = base64Encode(block.getConstData(), block.getSize());
    const auto length = static_cast<size_t>((int64_t{8} * block.getSize() + 5) / 6);
    return {reinterpret_cast<const char*>(padded->getData()), length};
}

P<IMemoryManager> givenOrNew(P<IMemoryManager> manager)
{
    return manager ? manager : createMemoryManager();
}

} // namespace

CBase64InStream::CBase64InStream(P<IInStream> text, P<IMemoryManager> manager)
    : TStreamWrapper(std::move(text)), memoryManager(givenOrNew(std::move(manager)))
{}

int32_t CBase64InStream::deliver(uint8_t* destination, int32_t count)
{
    int32_t delivered = 0;
    while (delivered < count && !isEndOfStream()) {
        if (decoded->isEndOfStream())
            refill();
        const int32_t wanted = count - delivered;
        delivered += destination ? decoded->readLax(destination + delivered, wanted) : decoded->skipLax(wanted);
    }
    position += delivered;
    return delivered;
}

void CBase64InStream::refill()
{
    // Allocate before reading: a failure after the text is consumed would leave the stream looking ended.
    const P<IMemoryBlock> block = memoryManager->getBlock(workBufferSize);
    P<CMemoryIOStream> bytes = makeObject<CMemoryIOStream>(block);
    decodeInPlace(*readToEnd(*wrapped, block));
    decoded = std::move(bytes);
}

CBase64OutStream::CBase64OutStream(P<IOutStream> text, P<IMemoryManager> manager)
    : TStreamWrapper(std::move(text)),
      memoryManager(givenOrNew(std::move(manager))),
      pending(memoryManager->getBlock(workBufferSize))
{
    pending.clear();
}

CBase64OutStream::~CBase64OutStream()
{
    try {
        if (hasUnwritten())
            flush();
    } catch (...) {
        // Whoever needs to know that the text arrived flushes or closes first.
    }
}

void CBase64OutStream::close()
{
    if (hasUnwritten())
        flush();
    wrapped->close();
}

void CBase64OutStream::flush()
{
    if (hasUnwritten()) {
        const P<IMemoryBlock> bytes = pending.getMemoryBlock();
        const std::string text = encodeUnpadded(*bytes);
        wrapped->write(text.c_str(), static_cast<int32_t>(text.size() + 1));
        writtenSize = bytes->getSize();
    }
    wrapped->flush();
}

} // namespace lumo
