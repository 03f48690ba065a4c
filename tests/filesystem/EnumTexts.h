#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/object/Cast.h"
#include "foundation/text/String.h"

#include <vector>

namespace support {

using Texts = std::vector<lumo::String>;

/// The rest of the enumerator, strings as they are and other objects by their own text.
inline Texts textsOf(const lumo::P<lumo::IConstEnum>& elements)
{
    Texts texts;
    for (const lumo::PC<lumo::IBase>& element : lumo::takeRest(*elements)) {
        const lumo::IString* text = lumo::dynamicCast<lumo::IString>(element);
        texts.push_back(text ? text : element->toString());
    }
    return texts;
}

} // namespace support
