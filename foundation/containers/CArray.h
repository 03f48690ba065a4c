#pragma once

#include "foundation/containers/TArrayBase.h"

namespace lumo {

class CArray final : public TArrayBase<IArray> {
public:
    void addArray(const IArray& other) override;
    void removeArray(const IArray& other) override;

    P<IEnum> getEnum() const override;
    P<IConstEnum> getConstEnum() const override;
    P<IEnum> getReverseEnum() const override;
    P<IConstEnum> getReverseConstEnum() const override;

private:
    class CEnum;
    class CConstEnum;
};

class CConstArray final : public TArrayBase<IConstArray> {
public:
    using TArrayBase::insertArray;
    using TArrayBase::insertArrayBefore;

    void insertArray(int32_t index, const IConstArray& other) override;
    void insertArrayBefore(const IBase* existing, const IConstArray& other) override;

    P<IConstEnum> getConstEnum() const override;

private:
    class CConstEnum;
};

P<CArray> makeArray();
P<CConstArray> makeConstArray();

} // namespace lumo
