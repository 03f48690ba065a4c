#pragma once

#include "foundation/text/String.h"

namespace lumo {

/// The class of the library's hidden windows. It is made at load, so it outlives every service.
extern const String messageWindowClassName;

} // namespace lumo
