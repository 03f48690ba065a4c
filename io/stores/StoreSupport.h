#pragma once

#include "foundation/containers/IArray.h"
#include "foundation/text/String.h"

#include <optional>
#include <vector>

// What the implementations of `IValueStore` share.

namespace lumo {

/// The end of every getter: the stored value or the default, and the caller's flag set to tell which.
template <class T>
T storedOrDefault(const std::optional<T>& stored, const T& defaultValue, bool* found)
{
    if (found)
        *found = stored.has_value();
    return stored.value_or(defaultValue);
}

inline P<IConstEnum> enumNames(const std::vector<String>& names)
{
    const P<IConstArray> array = createConstArray();
    for (const String& name : names)
        array->add(name.get());
    return getArrayEnum(array);
}

} // namespace lumo
