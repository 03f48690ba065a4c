#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/object/CObject.h"
#include "foundation/text/format/CNumericBaseConverter.h"
#include "system/machine/CMacAddress.h"
#include "system/machine/IProcessorInformation.h"

#include <array>

namespace lumo {

/// A short text that stays the same as long as a machine's first two network adapters and its processor do.
/// Callers store it, so no step of its computation may ever change.
class CHardwareId final : public CObject {
public:
    CHardwareId(const CMacAddress& first, const CMacAddress& second, const IProcessorInformation& processor);

    /// From the `hashIdentifierText` of the same three.
    explicit CHardwareId(const std::array<uint32_t, 3>& hashes);

    /// Three numbers of six base-36 digits and a check number, regrouped as "XXXXX-XXXXX-XXXXX-XXXXX".
    String toString() const override;

private:
    int32_t sumDigitValues(const String& digits) const;

    CNumericBaseConverter converter{"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    String characters;
};

/// 31 bits, which six base-36 digits can hold; 0 for the empty text.
uint32_t hashIdentifierText(const String& text);

/// From the two `INetworkAdapterInformation`s that sort first. An address of zeros stands in for a missing one.
P<CHardwareId> makeHardwareId(IEnum& adapters, const IProcessorInformation& processor);

} // namespace lumo
