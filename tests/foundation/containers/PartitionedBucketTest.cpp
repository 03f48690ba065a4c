/*
 * Fills a bucket with two overlapping partitions, x holding A and B and y holding B and C, and
 * checks what a name, an unused name and the null name reach. The shared B shows whether an
 * operation touched one partition or both.
 */
#include "foundation/containers/CPartitionedBucket.h"
#include "tests/foundation/containers/Letters.h"

namespace lumo {
namespace {

class PartitionedBucket : public support::Letters {
protected:
    PartitionedBucket()
    {
        bucket.addEnum(L"x", *arrayOf("AB")->getEnum());
        bucket.addEnum(L"y", *arrayOf("BC")->getEnum());
    }

    std::string everything() const
    {
        // Sorting frees the expected words from the order in which partitions are enumerated.
        std::string word = spell(bucket.getEnum(nullString));
        std::ranges::sort(word);
        return word;
    }

    CPartitionedBucket bucket;
};

TEST_F(PartitionedBucket, ANameAddressesOnePartitionInAnyCase)
{
    EXPECT_EQ(spell(bucket.getConstEnum(L"X")), "AB");
    EXPECT_FALSE(bucket.contains(L"x", letter('C')));
    EXPECT_TRUE(bucket.remove(L"x", letter('B')));
    // B has left x but is still in y, so the whole bucket goes from ABBC to ABC.
    EXPECT_EQ(everything(), "ABC");
    bucket.removeAll(L"x");
    EXPECT_EQ(everything(), "BC");
}

TEST_F(PartitionedBucket, AnUnusedNameIsEmpty)
{
    EXPECT_TRUE(bucket.isEmpty(L"z"));
    EXPECT_FALSE(bucket.remove(L"z", letter('A')));
    EXPECT_EQ(spell(bucket.getEnum(L"z")), "");
    EXPECT_EQ(spell(bucket.getConstEnum(L"z")), "");
}

TEST_F(PartitionedBucket, TheNullNameAddressesAllEvenAPartitionOfThatName)
{
    bucket.add(nullString, letter('N'));
    bucket.trimToSize(nullString);
    EXPECT_EQ(everything(), "ABBCN");
    EXPECT_EQ(bucket.getCount(nullString), 5);
    EXPECT_EQ(bucket.getConstEnum(nullString)->getCount(), 5);
    EXPECT_TRUE(bucket.contains(nullString, letter('N')));

    // With the null name one call takes B out of both partitions, turning ABBCN into ACN.
    EXPECT_TRUE(bucket.remove(nullString, letter('B')));
    EXPECT_EQ(everything(), "ACN");
    bucket.removeEnum(nullString, *arrayOf("AN")->getEnum());
    EXPECT_EQ(everything(), "C");
    EXPECT_FALSE(bucket.isEmpty(nullString));
    bucket.clear(nullString);
    EXPECT_TRUE(bucket.isEmpty(nullString));
}

} // namespace
} // namespace lumo
