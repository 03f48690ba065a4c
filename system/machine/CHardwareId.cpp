#include "system/machine/CHardwareId.h"

#include "foundation/containers/IArray.h"
#include "foundation/object/Cast.h"
#include "foundation/text/format/CStringFormat.h"
#include "system/machine/INetworkAdapterInformation.h"

namespace lumo {
namespace {

constexpr int32_t digitsPerHash = 6;

uint32_t hashOf(const CMacAddress& address)
{
    return hashIdentifierText(address.toString().replaceAll(L"-", L""));
}

uint32_t hashOf(const IProcessorInformation& processor)
{
    return hashIdentifierText(formatString(L"%s%s%d%d%d%d"_s, processor.getVendor(), processor.getBrand(),
                                           processor.getStepping(), processor.getModel(), processor.getFamily(),
                                           processor.getProcessorCount()));
}

String padWithZeros(String digits, int32_t length)
{
    while (digits.getLength() < length)
        digits = L"0" + digits;
    return digits;
}

P<CMacAddress> getAddress(const IArray& adapters, int32_t index)
{
    if (index >= adapters.getCount())
        return makeObject<CMacAddress>();
    return checkedDynamicCast<INetworkAdapterInformation>(adapters.get(index))->getMacAddress();
}

} // namespace

CHardwareId::CHardwareId(const CMacAddress& first, const CMacAddress& second, const IProcessorInformation& processor)
    : CHardwareId({hashOf(first), hashOf(second), hashOf(processor)})
{}

CHardwareId::CHardwareId(const std::array<uint32_t, 3>& hashes)
{
    for (const uint32_t hash : hashes)
        characters += padWithZeros(converter.toString(hash), digitsPerHash);

    const int32_t modulus = converter.getBase() * converter.getBase();
    characters += converter.toString(modulus - sumDigitValues(characters) % modulus);
}

int32_t CHardwareId::sumDigitValues(const String& digits) const
{
    const UTF8Text text{digits};
    int32_t sum = 0;
    for (const char digit : text.view())
        sum += converter.digitValue(digit);
    return sum;
}

String CHardwareId::toString() const
{
    return formatString(L"%s-%s-%s-%s"_s, characters.substring(0, 5), characters.substring(5, 10),
                        characters.substring(10, 15), characters.substring(15));
}

uint32_t hashIdentifierText(const String& text)
{
    constexpr uint32_t spread = 0x9E3779B1; // The prime nearest below 2^32 divided by the golden ratio.
    const UTF8Text bytes{text};
    uint32_t hash = 0;
    for (const signed char byte : bytes.view())
        hash = (hash ^ ((hash << 5) + (hash >> 2) + static_cast<uint32_t>(byte) * spread)) & 0x7FFFFFFF;
    return hash;
}

P<CHardwareId> makeHardwareId(IEnum& adapters, const IProcessorInformation& processor)
{
    const P<IArray> sorted = createArray();
    sorted->addEnum(adapters);
    sorted->sortNatural(true);
    return makeObject<CHardwareId>(*getAddress(*sorted, 0), *getAddress(*sorted, 1), processor);
}

} // namespace lumo
