#pragma once

#include "foundation/object/CObject.h"

#include <cstdint>

namespace lumo {

/// A number or boolean as an object.
template <class T>
class IBoxed : public virtual IBase {
public:
    virtual void setValue(T value) = 0;
    virtual T getValue() const = 0;
};

template <class T>
class TBoxed final : public CObject, public virtual IBoxed<T> {
public:
    explicit TBoxed(T value) : value(value) {}

    void setValue(T newValue) override { value = newValue; }
    T getValue() const override { return value; }

private:
    T value;
};

using IInt = IBoxed<int32_t>;
using IInt64 = IBoxed<int64_t>;
using IFloat = IBoxed<float>;
using IDouble = IBoxed<double>;
using IBool = IBoxed<bool>;

using CInt = TBoxed<int32_t>;
using CInt64 = TBoxed<int64_t>;
using CFloat = TBoxed<float>;
using CDouble = TBoxed<double>;
using CBool = TBoxed<bool>;

} // namespace lumo
