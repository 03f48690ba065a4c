#pragma once

#include "foundation/sync/Mutex.h"
#include "io/streams/IStreamManager.h"
#include "io/streams/TStreamFactory.h"

#include <vector>

namespace lumo {

/// Holds its mutex while it asks, so the factories open one stream at a time.
class CStreamManager final : public TStreamFactory<CStreamManager>, public virtual IStreamManager {
public:
    void addStreamFactory(const P<IStreamFactory>& factory) override;
    void removeStreamFactory(const P<IStreamFactory>& factory) override;

private:
    friend TStreamFactory;

    template <class Stream, class... Arguments>
    P<Stream> tryOpen(TryForm<Stream, Arguments...> form, const IURI& uri, Arguments... arguments)
    {
        const MutexLock lock{mutex};
        // By index and with a reference of our own: a factory may call back and change the list.
        for (size_t index = 0; index < factories.size(); ++index) {
            const P<IStreamFactory> factory = factories[index];
            if (P<Stream> stream = (*factory.*form)(uri, arguments...))
                return stream;
        }
        return nullptr;
    }

    const P<IMutex> mutex = createMutex();
    std::vector<P<IStreamFactory>> factories;
};

} // namespace lumo
