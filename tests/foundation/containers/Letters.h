/*
 * Gives tests a shorthand in which a word stands for a sequence of string objects. Words go in
 * through arrayOf, which asks letter for each object, and come back out through spell. The
 * fixture's map ties the two together, since it owns the strings and hands out the same object
 * whenever a letter recurs.
 */
#pragma once

#include "foundation/containers/CArray.h"
#include "foundation/text/StringConversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace support {

/// Collections written as words: each letter stands for one string object, and "-" for null.
class Letters : public testing::Test {
protected:
    lumo::IBase* letter(char name)
    {
        if (name == '-')
            return nullptr;
        // try_emplace keeps the string already stored for a repeated letter, so "ABA" holds one A
        // object twice and can be searched by identity. The map's reference keeps the returned raw
        // pointer valid as long as the fixture lives.
        return objects.try_emplace(name, lumo::makeLatin1String(&name, 1)).first->second.get();
    }

    lumo::P<lumo::IArray> arrayOf(std::string_view word)
    {
        const lumo::P<lumo::IArray> array = lumo::createArray();
        for (const char name : word)
            array->add(letter(name));
        return array;
    }

    static std::string spell(const lumo::P<lumo::IConstEnum>& elements)
    {
        std::string word;
        for (const lumo::PC<lumo::IBase>& element : lumo::takeRest(*elements))
            word += element ? lumo::UTF8Text(dynamic_cast<const lumo::IString*>(element.get())).view() : "-";
        return word;
    }

    template <class Bucket>
    static std::string spell(const lumo::P<Bucket>& bucket) requires requires
    {
        bucket->getConstEnum();
    }
    {
        return spell(bucket->getConstEnum());
    }

    /// Enumerates the array without knowing its count.
    class UncountedEnum final : public lumo::CObject, public virtual lumo::IEnum {
    public:
        explicit UncountedEnum(const lumo::P<lumo::IArray>& array) : inner(array->getEnum()) {}

        bool hasMore() override { return inner->hasMore(); }
        // Callers get unknownCount here even though the inner enumeration could be counted.
        int32_t getCount() override { return lumo::unknownCount; }
        lumo::PC<lumo::IBase> nextConst() override { return next(); }
        void reset() override { inner->reset(); }
        lumo::P<lumo::IBase> next() override { return inner->next(); }

    private:
        lumo::P<lumo::IEnum> inner;
    };

    static lumo::P<lumo::IEnum> uncounted(const lumo::P<lumo::IArray>& array)
    {
        return lumo::makeObject<UncountedEnum>(array);
    }

private:
    std::map<char, lumo::String> objects;
};

} // namespace support
