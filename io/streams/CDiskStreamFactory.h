/*
 * Opens disk streams for the URIs that `isDiskURI` accepts and gives null for others. The friend
 * declaration lets the base class reach the private `tryOpen`, where the requested stream type
 * picks the class to create at compile time.
 */
#pragma once

#include "io/streams/DiskStreams.h"
#include "io/streams/TStreamFactory.h"
#include "io/uri/IPathes.h"

#include <concepts>

namespace lumo::win32 {

/// Handles "file" URIs and those without a scheme.
class CDiskStreamFactory : public TStreamFactory<CDiskStreamFactory> {
public:
    explicit CDiskStreamFactory(const DiskFunctions& windows = {}) : windows(windows) {}

private:
    friend TStreamFactory;

    template <class Stream, class... Arguments>
    P<Stream> tryOpen(TryForm<Stream, Arguments...>, const IURI& uri, Arguments... arguments)
    {
        if (!isDiskURI(uri))
            return nullptr;
        // Tested first: a type for both directions that also derives from `IInStream` would
        // otherwise get a stream that only reads.
        if constexpr (std::derived_from<Stream, IIOStream>)
            return openForBoth(uri, arguments...);
        else if constexpr (std::derived_from<Stream, IInStream>)
            return makeObject<CDiskInStream>(uri, arguments...);
        else
            return makeObject<CDiskOutStream>(uri, arguments..., windows);
    }

    P<CDiskIOStream> openForBoth(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose) const
    {
        return makeObject<CDiskIOStream>(uri, share, creation, FileAccess::readWrite, deleteOnClose, windows);
    }

    // Held by value, since the constructor's default argument is a temporary that does not outlive
    // the call.
    const DiskFunctions windows;
};

} // namespace lumo::win32
