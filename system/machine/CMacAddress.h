#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/String.h"

#include <array>
#include <cstdint>
#include <span>

namespace lumo {

/// A network adapter's hardware address.
class CMacAddress final : public CObject {
public:
    static constexpr int32_t size = 6;

    /// All zeros.
    CMacAddress() = default;

    /// In transmission order.
    explicit CMacAddress(std::span<const uint8_t, size> address);

    explicit CMacAddress(const String& text) { parse(text); }

    /// Takes six pairs of hexadecimal digits, joined by "-", by ":" or by nothing. For any other text it raises
    /// `CException`, and the address stays as it was.
    void parse(const String& text);

    /// "00-1A-2B-3C-4D-5E"
    String toString() const override;

private:
    std::array<uint8_t, size> bytes{};
};

P<CMacAddress> makeMacAddressFromBytes(std::span<const uint8_t, CMacAddress::size> address);
P<CMacAddress> makeMacAddressFromText(const String& text);

} // namespace lumo
