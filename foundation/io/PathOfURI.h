#pragma once

#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

namespace lumo {

/// A file URI's Windows path, or the text of any other URI. Defined by the io layer.
String describePath(const IURI& uri);

} // namespace lumo
