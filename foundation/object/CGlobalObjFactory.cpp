#include "foundation/object/CGlobalObjFactory.h"

#include "foundation/errors/Errors.h"

#include <atomic>

namespace lumo {
namespace {

constinit std::atomic<bool> teardownBegun{false};

/// Owns the registry from the first request of a service until the library is unloaded.
struct InstanceRecord {
    InstanceRecord()
    {
        const MutexLock lock{getGlobalMutex()};
        factory = makeObject<CGlobalObjFactory>();
    }

    ~InstanceRecord() { teardownBegun = true; }

    P<CGlobalObjFactory> factory;
};

} // namespace

CGlobalObjFactory::CGlobalObjFactory()
    : mutexFactory(createMutexFactory()),
      creationMutex(mutexFactory->createMutex()),
      registryMutex(mutexFactory->createMutex())
{}

CGlobalObjFactory::~CGlobalObjFactory()
{
    clear();
}

const P<CGlobalObjFactory>& CGlobalObjFactory::getInstance()
{
    if (isDestroyed())
        throw CError(L"A service was requested while the library is being unloaded."_s);

    // The language makes other threads wait here until the record is ready, and tries again after an exception.
    static const InstanceRecord instance;
    return instance.factory;
}

bool CGlobalObjFactory::isDestroyed()
{
    return teardownBegun;
}

void CGlobalObjFactory::clear()
{
    holders.clear();
    while (!creationOrder.empty())
        creationOrder.pop_back();
}

const CGlobalObjFactory::IPtrHolder* CGlobalObjFactory::find(const void* key) const
{
    const MutexLock lock{registryMutex};
    const auto entry = holders.find(key);
    return entry == holders.end() ? nullptr : entry->second;
}

const CGlobalObjFactory::IPtrHolder* CGlobalObjFactory::add(const void* key, std::unique_ptr<IPtrHolder> holder)
{
    const MutexLock lock{registryMutex};
    creationOrder.push_back(std::move(holder));
    return holders[key] = creationOrder.back().get();
}

} // namespace lumo
