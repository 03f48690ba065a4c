#pragma once

#include "audio/context/CBaseDirectories.h"
#include "audio/context/ILogManager.h"
#include "foundation/memory/IMemoryManager.h"

namespace vexa::common {

/// What the parts of one decoding chain share, and a few settings for its users. It takes no lock.
///
/// The flags, options, items and URI values are serialized; more than 65535 of a kind raise `CError` before anything
/// is written. Deserializing replaces the flags and options, and adds to the items and values.
class IVexaContext : public virtual ISerializable {
public:
    virtual void setMemoryManager(P<IMemoryManager> manager) = 0;
    virtual P<IMemoryManager> getMemoryManager() const = 0;

    virtual void setFlagB(bool value) = 0;
    virtual bool getFlagB() const = 0;
    virtual void setFlagA(bool value) = 0;
    virtual bool getFlagA() const = 0;

    virtual P<IBaseDirectories> getBaseDirectories() const = 0;

    virtual P<ILogManager> getLogManager() const = 0;
    virtual void setLogManager(P<ILogManager> manager) = 0;

    /// The null string when nothing is stored under that key for a URI of that text.
    virtual String getUriValue(int32_t key, const IURI& uri) const = 0;
    virtual void setUriValue(int32_t key, const IURI& uri, const String& value) = 0;

    virtual void addItem(const String& item) = 0;
    virtual int32_t getItemCount() const = 0;
    /// The index must be below the count.
    virtual String getItemAt(int32_t index) const = 0;
    virtual void clearItems() = 0;

    /// True when every bit of the mask, widened with its sign, is set.
    virtual bool hasOptions(int32_t mask) const = 0;
    virtual void setOptions(int64_t options) = 0;
    virtual int64_t getOptions() const = 0;

    virtual P<IBase> getUserObject() const = 0;
    virtual void setUserObject(P<IBase> object) = 0;

    virtual bool getFlagC() const = 0;
    virtual void setFlagC(bool value) = 0;
};

} // namespace vexa::common

namespace vexa::audio {

class IVexaContextAudio : public virtual common::IVexaContext {};

P<IVexaContextAudio> createAudioContext();

} // namespace vexa::audio
