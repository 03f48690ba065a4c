#include "foundation/errors/ObjectErrors.h"

#include "foundation/errors/StringLocalizer.h"
#include "foundation/object/Cast.h"

namespace lumo {
namespace {

String orIfEmpty(const String& text, const String& fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace

CObjectError::CObjectError(const IBase* object, const std::type_info* objectType, const String& text)
    : CError(String{}, "Object error"_s),
      object(object),
      objectType(!objectType && object ? &typeid(*object) : objectType)
{
    const String name = describeObject(L"unknown object"_s);
    description = text.isNull() ? name : text.replaceAll("%OBJECTDESC%"_s, name);
}

String CObjectError::describeObject(const String& fallback) const
{
    if (object)
        return L"object: "_s + object->toString();
    if (objectType)
        return L"object class: "_s + getTypeName(*objectType);
    return fallback;
}

CInvalidArgError::CInvalidArgError(const String& argument, const String& method, const IBase* object,
                                   const std::type_info* objectType)
    : CObjectError(object, objectType), method(method), argument(argument)
{
    description = L"An invalid argument was passed to method '"_s + orIfEmpty(method, L"unspecified method"_s) +
                  L"' of '" + describeObject() + L"': " + orIfEmpty(argument, L"unspecified argument"_s);
}

CMethodNotImplementedError::CMethodNotImplementedError(const String& method, const IBase* object,
                                                       const std::type_info* objectType)
    : CObjectError(object, objectType), method(method)
{
    description =
        L"Method not implemented ("_s + describeObject() + L"): " + orIfEmpty(method, L"unspecified method"_s) + L".";
}

CInvalidObjectStateError::CInvalidObjectStateError(const String& reason, const IBase* object,
                                                   const std::type_info* objectType)
    : CObjectError(object, objectType), reason(reason)
{
    description = L"The object is in an invalid state ("_s + describeObject() + L"): " + reason + L".";
}

CEndOfEnumError::CEndOfEnumError(const IBase* object, const std::type_info* objectType)
    : CInvalidObjectStateError(localize("lumo.CEndOfEnumError.desc"_s, L"end of enumeration already reached"_s), object,
                               objectType)
{}

CCastError::CCastError(const IBase& object, const std::type_info& wanted)
    : CObjectError(&object, nullptr,
                   L"Error casting a '"_s + getTypeName(typeid(object)) + L"' object to '" + getTypeName(wanted) +
                       L"'.")
{
    title = "Cast error"_s;
}

void throwCastError(const IBase& object, const std::type_info& wanted)
{
    throw CCastError(object, wanted);
}

} // namespace lumo
