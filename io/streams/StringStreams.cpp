#include "io/streams/StringStreams.h"

#include "foundation/memory/CMemoryBlock.h"
#include "foundation/text/StringConversion.h"

#include <string_view>

namespace lumo {
namespace {

constexpr int32_t defaultInitialSize = 65535;

template <class Char>
P<CMemoryIOStream> makeStreamOverCopy(std::basic_string_view<Char> text)
{
    const auto size = static_cast<int32_t>(text.size() * sizeof(Char));
    return makeObject<CMemoryIOStream>(makeObject<CMemoryBlock>(size, text.data()));
}

} // namespace

CStringInStream::CStringInStream(const char* text) : TInStreamWrapper(makeStreamOverCopy<char>(text)) {}

CStringInStream::CStringInStream(const wchar_t* text) : TInStreamWrapper(makeStreamOverCopy<wchar_t>(text)) {}

CStringOutStream::CStringOutStream(int32_t initialSize)
    : TOutStreamWrapper(
          makeObject<CMemoryIOStream>(createMemoryBlock(initialSize > 0 ? initialSize : defaultInitialSize)))
{
    wrapped->clear();
}

String CStringOutStream::getString() const
{
    const P<IMemoryBlock> block = wrapped->getMemoryBlock();
    return makeCPString(block->getConstData(), block->getSize());
}

} // namespace lumo
