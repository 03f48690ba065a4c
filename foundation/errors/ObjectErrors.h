#pragma once

#include "foundation/errors/Errors.h"

#include <typeinfo>

namespace lumo {

/// An error about an object, or failing that about a class. It keeps the object alive, so a constructor or
/// destructor, whose object goes whatever the count says, names its class instead.
class CObjectError : public CError {
public:
    /// "%OBJECTDESC%" in the text stands for the object; a null text names only the object.
    CObjectError(const IBase* object, const std::type_info* objectType, const String& text = nullString);
    P<CException> clone() const override { return makeObject<CObjectError>(*this); }

    /// "object: ...", else "object class: ...", else the fallback.
    String describeObject(const String& fallback = {}) const;

protected:
    PC<IBase> object;
    const std::type_info* objectType;
};

class CInvalidArgError : public CObjectError {
public:
    explicit CInvalidArgError(const String& argument = {}, const String& method = {}, const IBase* object = nullptr,
                              const std::type_info* objectType = nullptr);
    P<CException> clone() const override { return makeObject<CInvalidArgError>(*this); }

protected:
    String method;
    String argument;
};

class CMethodNotImplementedError : public CObjectError {
public:
    explicit CMethodNotImplementedError(const String& method = {}, const IBase* object = nullptr,
                                        const std::type_info* objectType = nullptr);
    P<CException> clone() const override { return makeObject<CMethodNotImplementedError>(*this); }

protected:
    String method;
};

class CInvalidObjectStateError : public CObjectError {
public:
    explicit CInvalidObjectStateError(const String& reason, const IBase* object = nullptr,
                                      const std::type_info* objectType = nullptr);
    P<CException> clone() const override { return makeObject<CInvalidObjectStateError>(*this); }

protected:
    String reason;
};

class CEndOfEnumError : public CInvalidObjectStateError {
public:
    explicit CEndOfEnumError(const IBase* object = nullptr, const std::type_info* objectType = nullptr);
    P<CException> clone() const override { return makeObject<CEndOfEnumError>(*this); }
};

class CCastError : public CObjectError {
public:
    CCastError(const IBase& object, const std::type_info& wanted);
    P<CException> clone() const override { return makeObject<CCastError>(*this); }
};

} // namespace lumo
