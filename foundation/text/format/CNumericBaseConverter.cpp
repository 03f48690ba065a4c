#include "foundation/text/format/CNumericBaseConverter.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"

namespace lumo {

CNumericBaseConverter::CNumericBaseConverter(const char* digits) : digits(digits)
{
    if (getBase() < 2)
        throw CInvalidArgError(L"digits"_s, L"CNumericBaseConverter::CNumericBaseConverter"_s);
}

int32_t CNumericBaseConverter::digitValue(char digit) const
{
    const size_t index = digits.find(digit);
    if (index == std::string::npos)
        throw CInvalidArgError(formatString(L"Character '%s' unsupported or not value of base '%d'"_s,
                                            makeCPString(&digit, 1), getBase()));
    return static_cast<int32_t>(index);
}

String CNumericBaseConverter::toString(uint64_t value) const
{
    if (value == 0)
        return "0"_s;
    std::string text;
    for (; value != 0; value /= digits.size())
        text.insert(text.begin(), digits[value % digits.size()]);
    return text.c_str();
}

} // namespace lumo
