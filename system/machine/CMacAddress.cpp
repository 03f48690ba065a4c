#include "system/machine/CMacAddress.h"

#include "foundation/errors/CException.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/text/format/Digits.h"

#include <algorithm>
#include <optional>

namespace lumo {
namespace {

using Bytes = std::array<uint8_t, CMacAddress::size>;

std::optional<Bytes> parseBytes(std::wstring_view text)
{
    const bool isSeparated = text.size() == 17 && (text[2] == L'-' || text[2] == L':');
    if (!isSeparated && text.size() != 12)
        return std::nullopt;

    Bytes bytes;
    for (size_t index = 0; index < bytes.size(); ++index) {
        const size_t at = index * (isSeparated ? 3 : 2);
        const auto high = digitValueIn(16, text[at]);
        const auto low = digitValueIn(16, text[at + 1]);
        if (!high || !low || (isSeparated && index > 0 && text[at - 1] != text[2]))
            return std::nullopt;
        bytes[index] = static_cast<uint8_t>(*high * 16 + *low);
    }
    return bytes;
}

} // namespace

CMacAddress::CMacAddress(std::span<const uint8_t, size> address)
{
    std::ranges::copy(address, bytes.begin());
}

void CMacAddress::parse(const String& text)
{
    const auto parsed = parseBytes(WideText(text).view());
    if (!parsed)
        throw CException(formatString(L"Could not parse mac address '%s'"_s, text));
    bytes = *parsed;
}

String CMacAddress::toString() const
{
    return formatString(L"%.2X-%.2X-%.2X-%.2X-%.2X-%.2X"_s, bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
}

P<CMacAddress> makeMacAddressFromBytes(std::span<const uint8_t, CMacAddress::size> address)
{
    return makeObject<CMacAddress>(address);
}

P<CMacAddress> makeMacAddressFromText(const String& text)
{
    return makeObject<CMacAddress>(text);
}

} // namespace lumo
