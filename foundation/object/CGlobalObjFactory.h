#pragma once

#include "foundation/object/CObject.h"
#include "foundation/sync/Mutex.h"

#include <map>
#include <memory>
#include <vector>

namespace lumo {

/// The registry of process-wide services. Each is made on its first request and lives until the library is unloaded;
/// then they go newest first, so a service outlives those whose creators asked for it.
class CGlobalObjFactory final : public CObject {
public:
    CGlobalObjFactory();
    ~CGlobalObjFactory() override;

    /// The process's one registry. Raises `CError` once its teardown has begun.
    static const P<CGlobalObjFactory>& getInstance();

    /// True once the teardown has begun: services' destructors run then, and can have no service.
    static bool isDestroyed();

    /// The service kept under the key, made by `create` if there is none yet. The reference holds until teardown.
    /// A creator may request other services; if it throws, nothing is recorded and the next request tries again.
    template <class T>
    const P<T>& get(const void* key, P<T> (*create)())
    {
        const IPtrHolder* holder = find(key);
        if (!holder) {
            const MutexLock creating{creationMutex};
            holder = find(key);
            if (!holder)
                holder = add(key, std::make_unique<CPtrHolderImpl<T>>(create()));
        }
        return *static_cast<const P<T>*>(holder->get());
    }

    /// Releases every service, newest first. Takes no lock.
    void clear();

private:
    class IPtrHolder {
    public:
        virtual ~IPtrHolder() = default;

        /// The address of the `P` that is held.
        virtual const void* get() const = 0;
    };

    template <class T>
    class CPtrHolderImpl final : public IPtrHolder {
    public:
        explicit CPtrHolderImpl(P<T> service) : held(std::move(service)) {}
        const void* get() const override { return &held; }

    private:
        P<T> held;
    };

    const IPtrHolder* find(const void* key) const;
    const IPtrHolder* add(const void* key, std::unique_ptr<IPtrHolder> holder);

    std::map<const void*, const IPtrHolder*> holders;
    std::vector<std::unique_ptr<IPtrHolder>> creationOrder;
    P<IMutexFactory> mutexFactory;
    P<IMutex> creationMutex; ///< Held while a creator runs, so that services that exist are served meanwhile.
    P<IMutex> registryMutex;
};

/// The body of every service's getter. Each creator gets a key of its own.
template <class T, P<T> (*create)()>
const P<T>& getService()
{
    static char key;
    return CGlobalObjFactory::getInstance()->get(&key, create);
}

/// The same for a service whose creator only makes a `Default` object.
template <class T, class Default = T>
const P<T>& getDefaultService()
{
    static char key;
    return CGlobalObjFactory::getInstance()->get<T>(&key, []() -> P<T> { return makeObject<Default>(); });
}

} // namespace lumo
