/*
 * Checks how the coercion functions read a number or a boolean from an object through the boxed
 * kinds it implements. Boxes of a single kind show the conversions themselves. ManyFaced offers
 * two kinds with a different number in each, so the result alone tells which one was read.
 */
#include "foundation/values/ValueCoercion.h"
#include "foundation/values/BoxedValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lumo {
namespace {

template <class T>
class Face : public virtual IBoxed<T> {
public:
    explicit Face(T value) : value(value) {}
    void setValue(T) override {}
    T getValue() const override { return value; }

private:
    T value;
};

/// Offers several kinds, which read 1, 2 and so on.
template <class... Kinds>
class ManyFaced final : public CObject, public Face<Kinds>... {
public:
    // Bases are initialised in the order of Kinds, so the first kind gets 1 and the second 2.
    explicit ManyFaced(int next = 1) : Face<Kinds>(static_cast<Kinds>(next++))... {}
};

TEST(ValueCoercion, ConvertsBetweenNumbers)
{
    // Fractions are cut toward zero, so 2147483647.5 still fits, while 2147483648.0 and NaN both
    // give INT32_MIN.
    for (const auto& [value, cut] :
         {std::pair{2.9, 2}, {-2.9, -2}, {2147483647.5, INT32_MAX}, {2147483648.0, INT32_MIN}, {NAN, INT32_MIN}})
        EXPECT_EQ(valueToInt(makeObject<CDouble>(value).get(), 0), cut);
    // 4294967301 is 2^32 + 5, and only the low 32 bits are kept.
    EXPECT_EQ(valueToInt(makeObject<CInt64>(4294967301).get(), 0), 5);
    EXPECT_EQ(valueToInt64(makeObject<CInt>(-7).get(), 0), -7);
    EXPECT_EQ(valueToInt64(makeObject<CFloat>(1e30f).get(), 0), INT64_MIN);
    EXPECT_EQ(valueToDouble(makeObject<CInt64>((1LL << 53) + 1).get(), 0), 0x1p53);
}

TEST(ValueCoercion, KeepsBooleansAndNumbersApart)
{
    EXPECT_FALSE(valueToBool(makeObject<CInt>(1).get(), false));
    EXPECT_EQ(valueToInt(makeObject<CBool>(true).get(), 9), 9);

    float out = 0;
    EXPECT_FALSE(tryValueToFloat(out, nullptr, 2.5f));
    EXPECT_EQ(out, 2.5f);
    EXPECT_TRUE(tryValueToFloat(out, makeObject<CInt>(3).get(), 2.5f));
    EXPECT_EQ(out, 3);
}

TEST(ValueCoercion, PrefersTheClosestKindThatAnObjectOffers)
{
    const ManyFaced<int32_t, double> both;
    EXPECT_EQ(valueToInt(&both, 0), 1);
    // The double, 2, is preferred to the narrower int32_t, 1.
    EXPECT_EQ(valueToInt64(&both, 0), 2);
    EXPECT_EQ(valueToFloat(&both, 0), 2);

    const ManyFaced<int64_t, float> others;
    EXPECT_EQ(valueToInt(&others, 0), 1);
    EXPECT_EQ(valueToDouble(&others, 0), 2);
}

} // namespace
} // namespace lumo
