#pragma once

#include "foundation/object/IBase.h"

#include <cstdint>

// Reads a boxed number of any kind as a number of another. Booleans and numbers don't mix, strings are not parsed,
// and anything else, null included, gives the default; the `try` forms then answer false.
//
// Fractions are cut towards zero. An int64 read as an int32 keeps its low bits; a floating value that the integer
// cannot hold gives the integer's smallest value.

namespace lumo {

bool tryValueToBool(bool& out, const IBase* object, bool defaultValue);
bool tryValueToInt(int32_t& out, const IBase* object, int32_t defaultValue);
bool tryValueToInt64(int64_t& out, const IBase* object, int64_t defaultValue);
bool tryValueToFloat(float& out, const IBase* object, float defaultValue);
bool tryValueToDouble(double& out, const IBase* object, double defaultValue);

bool valueToBool(const IBase* object, bool defaultValue);
int32_t valueToInt(const IBase* object, int32_t defaultValue);
int64_t valueToInt64(const IBase* object, int64_t defaultValue);
float valueToFloat(const IBase* object, float defaultValue);
double valueToDouble(const IBase* object, double defaultValue);

} // namespace lumo
