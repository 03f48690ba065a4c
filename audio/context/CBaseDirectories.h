#pragma once

#include "audio/Vexa.h"
#include "foundation/io/IURI.h"

namespace vexa::common {

/// Four directories for the users of a context. Each is null until it is set; a setter keeps a copy of its URI.
class IBaseDirectories : public virtual IBase {
public:
    /// Starts as the system's temporary folder.
    virtual P<IURI> getTempDirectory() const = 0;
    virtual void setTempDirectory(const IURI& uri) = 0;

    virtual P<IURI> getSecondDirectory() const = 0;
    virtual void setSecondDirectory(const IURI& uri) = 0;

    virtual P<IURI> getThirdDirectory() const = 0;
    virtual void setThirdDirectory(const IURI& uri) = 0;

    virtual P<IURI> getFourthDirectory() const = 0;
    virtual void setFourthDirectory(const IURI& uri) = 0;
};

class CBaseDirectories final : public CObject, public virtual IBaseDirectories {
public:
    /// The first one in a process creates the system object, whose hidden windows then belong to this thread.
    CBaseDirectories();

    P<IURI> getTempDirectory() const override { return temp; }
    void setTempDirectory(const IURI& uri) override { temp = uri.clone(); }

    P<IURI> getSecondDirectory() const override { return second; }
    void setSecondDirectory(const IURI& uri) override { second = uri.clone(); }

    P<IURI> getThirdDirectory() const override { return third; }
    void setThirdDirectory(const IURI& uri) override { third = uri.clone(); }

    P<IURI> getFourthDirectory() const override { return fourth; }
    void setFourthDirectory(const IURI& uri) override { fourth = uri.clone(); }

private:
    P<IURI> temp, second, third, fourth;
};

} // namespace vexa::common
