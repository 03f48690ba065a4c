#pragma once

#include "foundation/object/IBase.h"
#include "foundation/object/P.h"

#include <concepts>
#include <type_traits>

namespace lumo {

[[noreturn]] void throwCastError(const IBase& object, const std::type_info& wanted);

/// What a cast of a `From` to `T` points to: constant objects stay constant.
template <class T, class From>
using CastTarget = std::conditional_t<std::is_const_v<From>, const T, T>;

/// The object's `T` face, or null; no reference is added. The object has its say first: see `IBase::queryCast`.
template <class T, std::derived_from<IBase> From>
CastTarget<T, From>* dynamicCast(From* object, bool followRedirect = true)
{
    IBase* redirect = nullptr;
    const CastDelegate* delegates = nullptr;
    if (!object || !object->queryCast(typeid(T), redirect, delegates))
        return nullptr;
    if (redirect && followRedirect)
        return dynamicCast<T>(redirect);

    auto* face = dynamic_cast<CastTarget<T, From>*>(object);
    for (; !face && delegates; delegates = delegates->next)
        face = dynamicCast<T>(delegates->object, false);
    return face;
}

/// As `dynamicCast`, but an object that has no `T` face raises `CCastError`. Null gives null.
template <class T, std::derived_from<IBase> From>
CastTarget<T, From>* checkedDynamicCast(From* object)
{
    auto* face = dynamicCast<T>(object);
    if (object && !face)
        throwCastError(*object, typeid(T));
    return face;
}

template <class T, class From>
CastTarget<T, From>* dynamicCast(const P<From>& object, bool followRedirect = true)
{
    return dynamicCast<T>(object.get(), followRedirect);
}

template <class T, class From>
CastTarget<T, From>* checkedDynamicCast(const P<From>& object)
{
    return checkedDynamicCast<T>(object.get());
}

} // namespace lumo
