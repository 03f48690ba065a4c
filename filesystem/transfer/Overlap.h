#pragma once

#include "foundation/io/IURI.h"

// Whether a transfer would get in its own way. On a disk Windows is asked, which sees through case, short names, links
// and "shellid" URIs. Elsewhere scheme, host and path are compared, ignoring case. The items need not exist.

namespace lumo {

bool isSameItem(const IURI& first, const IURI& second);

/// True when the item is the folder or lies below it, at any depth.
bool holds(const IURI& folder, const IURI& item);

} // namespace lumo
