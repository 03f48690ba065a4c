#include "foundation/containers/CMultiEnum.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/values/CValueList.h"
#include "tests/foundation/containers/Letters.h"
#include "tests/support/Errors.h"

namespace lumo {
namespace {

using Enums = support::Letters;

TEST_F(Enums, FollowTheArrayAndOutliveIt)
{
    P<IArray> array = arrayOf("ABC");
    const P<IEnum> forward = array->getEnum();
    const P<IConstEnum> reverse = array->getReverseConstEnum();
    EXPECT_EQ(forward->next(), letter('A'));
    EXPECT_EQ(spell(array->getReverseEnum()), "CBA");

    array->add(letter('D'));
    array = nullptr;
    EXPECT_EQ(spell(forward), "BCD");
    EXPECT_EQ(forward->getCount(), 4);
    EXPECT_THROW(forward->next(), CEndOfEnumError);
    EXPECT_EQ(spell(reverse), "CBA");
    reverse->reset();
    EXPECT_EQ(spell(reverse), "DCBA");
}

TEST_F(Enums, TheEmptyOneIsAtItsEnd)
{
    const P<IEnum> empty = createEmptyEnum();
    EXPECT_FALSE(empty->hasMore());
    EXPECT_EQ(empty->getCount(), 0);
    EXPECT_THROW(empty->nextConst(), CEndOfEnumError);
}

TEST_F(Enums, NameThemselvesAtTheirEnd)
{
    const P<IConstEnum> enumerators[] = {
        createEmptyEnum(),
        arrayOf("")->getConstEnum(),
        arrayOf("")->getReverseConstEnum(),
        makeObject<CConstMultiEnum>(),
        makeObject<CValueList>(true)->getNameEnum(),
    };
    for (const P<IConstEnum>& enumerator : enumerators) {
        const String name = enumerator->toString();
        SCOPED_TRACE(UTF8Text(name).c_str());
        EXPECT_EQ(support::descriptionOf<CEndOfEnumError>([&] { enumerator->nextConst(); })->count(name), 1);
    }
}

TEST_F(Enums, AChainSkipsEmptyLinksAndResetsNone)
{
    const P<CMultiEnum> chain = makeObject<CMultiEnum>();
    for (const std::string_view word : {"", "AB", "", "", "C", ""})
        EXPECT_EQ(chain->addEnum(arrayOf(word)->getEnum()), std::ssize(word));
    EXPECT_EQ(chain->getCount(), 3);
    EXPECT_EQ(chain->next(), letter('A'));
    chain->reset();
    EXPECT_EQ(spell(chain), "BC");
    EXPECT_THROW(chain->next(), CEndOfEnumError);
}

TEST_F(Enums, OneUncountedLinkMakesTheChainUncounted)
{
    const P<CConstMultiEnum> chain = makeObject<CConstMultiEnum>();
    chain->addEnum(uncounted(arrayOf("A")));
    chain->addEnum(arrayOf("BC")->getConstEnum());
    EXPECT_EQ(chain->getCount(), -1);
    EXPECT_EQ(spell(chain), "ABC");
}

template <class Chain>
String refusalAfter(void (*use)(IConstEnum&))
{
    const P<Chain> chain = makeObject<Chain>();
    use(*chain);
    return support::descriptionOf<CInvalidObjectStateError>([&] { chain->addEnum(createEmptyEnum()); });
}

TEST_F(Enums, AChainInUseTakesNoMoreLinks)
{
    for (const auto use : {+[](IConstEnum& e) { e.hasMore(); }, +[](IConstEnum& e) { e.getCount(); },
                           +[](IConstEnum& e) { e.reset(); }}) {
        EXPECT_EQ(refusalAfter<CMultiEnum>(use)->count(L"one of its IEnum methods"), 1);
        EXPECT_EQ(refusalAfter<CConstMultiEnum>(use)->count(L"one of its IConstEnum methods"), 1);
    }
}

} // namespace
} // namespace lumo
