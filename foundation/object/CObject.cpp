#include "foundation/object/CObject.h"

#include "foundation/text/String.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

namespace lumo {

void CReferencable::release() const
{
    if (interlockedDecrementNonZero(&referenceCount))
        return;

    // Far from zero, so that a reference taken and dropped by the destructor cannot destroy the object again.
    referenceCount = -1'000'000;
    destroy();
}

String CObject::toString() const
{
    return getTypeName(typeid(*this)) + " object";
}

String getTypeName(const std::type_info& type)
{
    const std::unique_ptr<char, void (*)(void*)> readable{abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free};
    return (std::string{"class "} + (readable ? readable.get() : type.name())).c_str();
}

} // namespace lumo
