// Programs may have stored these texts or may compare them, so their spelling and spacing stay as they are.

#include "foundation/text/format/CStringFormat.h"
#include "system/os/VersionFacts.h"

#include <algorithm>
#include <initializer_list>

namespace lumo::win32 {
namespace {

struct Edition {
    uint32_t key; ///< A product number or a suite bit.
    const wchar_t* text;
};

constexpr Edition productEditions[] = {
    {PRODUCT_ULTIMATE, L"Ultimate Edition"},
    {PRODUCT_HOME_BASIC, L"Home Basic Edition"},
    {PRODUCT_HOME_PREMIUM, L"Home Premium Edition"},
    {PRODUCT_ENTERPRISE, L"Enterprise Edition"},
    {PRODUCT_BUSINESS, L"Business Edition"},
    {PRODUCT_STANDARD_SERVER, L"Standard Edition"},
    {PRODUCT_DATACENTER_SERVER, L"Datacenter Edition"},
    {PRODUCT_SMALLBUSINESS_SERVER, L"Small Business Server"},
    {PRODUCT_ENTERPRISE_SERVER, L"Enterprise Edition"},
    {PRODUCT_STARTER, L"Starter Edition"},
    {PRODUCT_DATACENTER_SERVER_CORE, L"Datacenter Edition (core installation)"},
    {PRODUCT_STANDARD_SERVER_CORE, L"Standard Edition (core installation)"},
    {PRODUCT_ENTERPRISE_SERVER_CORE, L"Enterprise Edition (core installation)"},
    {PRODUCT_ENTERPRISE_SERVER_IA64, L"Enterprise Edition for Itanium-based Systems"},
    {PRODUCT_WEB_SERVER, L"Web Server Edition"},
    {PRODUCT_CLUSTER_SERVER, L"Cluster Server Edition"},
    {PRODUCT_SMALLBUSINESS_SERVER_PREMIUM, L"Small Business Server Premium Edition"},
    {PRODUCT_STARTER_N, L"Starter N Edition"},
    {PRODUCT_PROFESSIONAL, L"Professional"},
    {PRODUCT_PROFESSIONAL_N, L"Professional N Edition"},
    {PRODUCT_STARTER_E, L"Starter E Edition"},
    {PRODUCT_HOME_BASIC_E, L"Home Basic E Edition"},
    {PRODUCT_HOME_PREMIUM_E, L"Premium E Edition"},
    {PRODUCT_PROFESSIONAL_E, L"Professional E Edition"},
    {PRODUCT_ENTERPRISE_E, L"Enterprise E Edition"},
    {PRODUCT_ULTIMATE_E, L"Ultimate E Edition"},
};

const wchar_t* getProductEdition(const VersionFacts& facts)
{
    const auto edition = std::ranges::find(productEditions, facts.product, &Edition::key);
    return edition == std::end(productEditions) ? L"" : edition->text;
}

/// The first edition whose suite is installed.
const wchar_t* pickBySuite(const VersionFacts& facts, std::initializer_list<Edition> editions, const wchar_t* otherwise)
{
    for (const Edition& edition : editions)
        if (facts.suites & edition.key)
            return edition.text;
    return otherwise;
}

const wchar_t* nameVersion6(const VersionFacts& facts)
{
    switch (facts.minor) {
    case 0: return facts.isWorkstation ? L"Windows Vista " : L"Windows Server 2008 ";
    case 1: return facts.isWorkstation ? L"Windows 7 " : L"Windows Server 2008 R2 ";
    case 2:
        if (facts.isVersion63)
            return facts.isWorkstation ? L"Windows 8.1 " : L"Windows Server 2012 R2 ";
        return facts.isWorkstation ? L"Windows 8 " : L"Windows Server 2012 ";
    default: return L"";
    }
}

const wchar_t* nameVersion52(const VersionFacts& facts)
{
    if (facts.isServerR2)
        return L"Windows Server 2003 R2, ";
    const bool isXP = facts.isWorkstation && facts.architecture == PROCESSOR_ARCHITECTURE_AMD64;
    return pickBySuite(
        facts,
        {{VER_SUITE_STORAGE_SERVER, L"Windows Storage Server 2003"}, {VER_SUITE_WH_SERVER, L"Windows Home Server"}},
        isXP ? L"Windows XP Professional x64 Edition" : L"Windows Server 2003, ");
}

const wchar_t* getServer2003Edition(const VersionFacts& facts)
{
    switch (facts.architecture) {
    case PROCESSOR_ARCHITECTURE_IA64:
        return pickBySuite(facts,
                           {{VER_SUITE_DATACENTER, L"Datacenter Edition for Itanium-based Systems"},
                            {VER_SUITE_ENTERPRISE, L"Enterprise Edition for Itanium-based Systems"}},
                           L"");
    case PROCESSOR_ARCHITECTURE_AMD64:
        return pickBySuite(
            facts,
            {{VER_SUITE_DATACENTER, L"Datacenter x64 Edition"}, {VER_SUITE_ENTERPRISE, L"Enterprise x64 Edition"}},
            L"Standard x64 Edition");
    default:
        return pickBySuite(facts,
                           {{VER_SUITE_COMPUTE_SERVER, L"Compute Cluster Edition"},
                            {VER_SUITE_DATACENTER, L"Datacenter Edition"},
                            {VER_SUITE_ENTERPRISE, L"Enterprise Edition"},
                            {VER_SUITE_BLADE, L"Web Edition"}},
                           L"Standard Edition");
    }
}

const wchar_t* getWindows2000Edition(const VersionFacts& facts)
{
    if (facts.isWorkstation)
        return L"Professional";
    return pickBySuite(
        facts, {{VER_SUITE_DATACENTER, L"Datacenter Server"}, {VER_SUITE_ENTERPRISE, L"Advanced Server"}}, L"Server");
}

String nameWithEdition(const VersionFacts& facts)
{
    if (facts.major == 6)
        return String(nameVersion6(facts)) + getProductEdition(facts);
    if (facts.major != 5)
        return {};

    switch (facts.minor) {
    case 0: return L"Windows 2000 "_s + getWindows2000Edition(facts);
    case 1: return L"Windows XP "_s + pickBySuite(facts, {{VER_SUITE_PERSONAL, L"Home Edition"}}, L"Professional");
    case 2: return String(nameVersion52(facts)) + (facts.isWorkstation ? L"" : getServer2003Edition(facts));
    default: return {};
    }
}

const wchar_t* getBitness(const VersionFacts& facts)
{
    switch (facts.architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: return L", 64-bit";
    case PROCESSOR_ARCHITECTURE_INTEL: return L", 32-bit";
    default: return L"";
    }
}

} // namespace

String describeWindows(const VersionFacts& facts)
{
    if (!facts.isKnown)
        return L"unsupported Windows verison."_s;
    if (facts.platformId != VER_PLATFORM_WIN32_NT || facts.major < 5)
        return L"unsupported Windows verison. (Windows is older than W2000)"_s;

    String name = L"Microsoft " + nameWithEdition(facts);
    if (!facts.servicePack.isEmpty())
        name += L" " + facts.servicePack;
    name += formatString(L" (build %d)"_s, facts.build);
    return facts.major >= 6 ? name + getBitness(facts) : name;
}

} // namespace lumo::win32
