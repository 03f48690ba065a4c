#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/String.h"

/// The audio framework. It is written in lumo's terms throughout.
namespace vexa {
using namespace lumo;
}
