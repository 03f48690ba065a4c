#pragma once

#include "foundation/errors/CException.h"

#include <gtest/gtest.h>

namespace support {

/// The description of the `Error` that the action raises. The test fails if it raises none.
template <class Error, class Action>
lumo::String descriptionOf(Action action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.getDescription();
    }
    ADD_FAILURE() << "Nothing was thrown.";
    return lumo::nullString;
}

} // namespace support
