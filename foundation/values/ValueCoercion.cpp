#include "foundation/values/ValueCoercion.h"

#include "foundation/object/Cast.h"
#include "foundation/values/BoxedValues.h"

#include <limits>

namespace lumo {
namespace {

template <class Target, class Source>
Target convert(Source value)
{
    if constexpr (std::integral<Target> && std::floating_point<Source>) {
        // The language leaves this cast undefined out of range; NaN fails both comparisons.
        constexpr Target smallest = std::numeric_limits<Target>::min();
        if (!(value > static_cast<Source>(smallest) && value < -static_cast<Source>(smallest)))
            return smallest;
    }
    return static_cast<Target>(value);
}

template <class Source, class Target>
bool unbox(Target& out, const IBase* object)
{
    const auto* const box = dynamicCast<IBoxed<Source>>(object);
    if (box)
        out = convert<Target>(box->getValue());
    return box != nullptr;
}

/// Reads the first of the `Sources` that the object offers.
template <class... Sources, class Target>
bool coerce(Target& out, const IBase* object, Target defaultValue)
{
    out = defaultValue;
    return (unbox<Sources>(out, object) || ...);
}

template <class T>
T valueOrDefault(bool (*tryValueTo)(T&, const IBase*, T), const IBase* object, T defaultValue)
{
    T value;
    tryValueTo(value, object, defaultValue);
    return value;
}

} // namespace

bool tryValueToBool(bool& out, const IBase* object, bool defaultValue)
{
    return coerce<bool>(out, object, defaultValue);
}

bool tryValueToInt(int32_t& out, const IBase* object, int32_t defaultValue)
{
    return coerce<int32_t, int64_t, double, float>(out, object, defaultValue);
}

bool tryValueToInt64(int64_t& out, const IBase* object, int64_t defaultValue)
{
    return coerce<int64_t, double, int32_t, float>(out, object, defaultValue);
}

bool tryValueToFloat(float& out, const IBase* object, float defaultValue)
{
    return coerce<float, double, int64_t, int32_t>(out, object, defaultValue);
}

bool tryValueToDouble(double& out, const IBase* object, double defaultValue)
{
    return coerce<double, float, int64_t, int32_t>(out, object, defaultValue);
}

bool valueToBool(const IBase* object, bool defaultValue)
{
    return valueOrDefault(tryValueToBool, object, defaultValue);
}

int32_t valueToInt(const IBase* object, int32_t defaultValue)
{
    return valueOrDefault(tryValueToInt, object, defaultValue);
}

int64_t valueToInt64(const IBase* object, int64_t defaultValue)
{
    return valueOrDefault(tryValueToInt64, object, defaultValue);
}

float valueToFloat(const IBase* object, float defaultValue)
{
    return valueOrDefault(tryValueToFloat, object, defaultValue);
}

double valueToDouble(const IBase* object, double defaultValue)
{
    return valueOrDefault(tryValueToDouble, object, defaultValue);
}

} // namespace lumo
