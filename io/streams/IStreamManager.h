#pragma once

#include "io/streams/IStreamFactory.h"

namespace lumo {

/// Asks its factories in the order in which they were added, until one hands out a stream or throws.
class IStreamManager : public virtual IStreamFactory {
public:
    virtual void addStreamFactory(const P<IStreamFactory>& factory) = 0;
    /// Removes the factory's first entry, if it has one.
    virtual void removeStreamFactory(const P<IStreamFactory>& factory) = 0;
};

/// A new manager that knows the disk.
P<IStreamManager> createStreamManagerSingleton();
const P<IStreamManager>& getStreamManager();

/// The operations of the process-wide manager.
P<IInStream> openInStream(const IURI& uri, ShareKind share);
P<IOutStream> openOutStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose);

} // namespace lumo
