#pragma once

#include <typeinfo>

namespace lumo {

class IBase;
class String;

/// One entry of the list of objects that may answer a cast in another object's place.
struct CastDelegate {
    IBase* object = nullptr;
    void* extra = nullptr; ///< Belongs to whoever built the list; the casts never read it.
    const CastDelegate* next = nullptr;
};

/// The root of every interface. Interfaces derive from it virtually, so an object has one count however it is held.
class IBase {
public:
    virtual ~IBase() = default;

    virtual void addRef() const = 0;
    virtual void release() const = 0;

    /// Lets an object forbid a cast (false), hand it to another object, or name objects to try after itself.
    virtual bool queryCast([[maybe_unused]] const std::type_info& target, [[maybe_unused]] IBase*& redirect,
                           [[maybe_unused]] const CastDelegate*& delegates) const
    {
        return true;
    }

    virtual String toString() const = 0;
};

} // namespace lumo
