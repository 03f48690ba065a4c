#pragma once

#include "foundation/errors/URIErrors.h"
#include "foundation/object/CObject.h"
#include "io/streams/IStreamFactory.h"

namespace lumo {

/// One of the try forms of `IStreamFactory`.
template <class Stream, class... Arguments>
using TryForm = P<Stream> (IStreamFactory::*)(const IURI&, Arguments...);

/// Serves all nine pairs of operations from one member template of `Factory`: `tryOpen(form, uri, arguments...)`.
template <class Factory>
class TStreamFactory : public CObject, public virtual IStreamFactory {
public:
    P<IInStream> tryOpenInStream(const IURI& uri, ShareKind share) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenInStream, uri, share);
    }
    P<IInStream> openInStream(const IURI& uri, ShareKind share) override
    {
        return require(tryOpenInStream(uri, share), uri);
    }

    P<IResetableInStream> tryOpenResetableInStream(const IURI& uri, ShareKind share) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenResetableInStream, uri, share);
    }
    P<IResetableInStream> openResetableInStream(const IURI& uri, ShareKind share) override
    {
        return require(tryOpenResetableInStream(uri, share), uri);
    }

    P<ISeekableInStream> tryOpenSeekableInStream(const IURI& uri, ShareKind share) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenSeekableInStream, uri, share);
    }
    P<ISeekableInStream> openSeekableInStream(const IURI& uri, ShareKind share) override
    {
        return require(tryOpenSeekableInStream(uri, share), uri);
    }

    P<IOutStream> tryOpenOutStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenOutStream, uri, share, creation, deleteOnClose);
    }
    P<IOutStream> openOutStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose) override
    {
        return require(tryOpenOutStream(uri, share, creation, deleteOnClose), uri);
    }

    P<IResetableOutStream> tryOpenResetableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                     bool deleteOnClose) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenResetableOutStream, uri, share, creation, deleteOnClose);
    }
    P<IResetableOutStream> openResetableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                  bool deleteOnClose) override
    {
        return require(tryOpenResetableOutStream(uri, share, creation, deleteOnClose), uri);
    }

    P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                   bool deleteOnClose) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenSeekableOutStream, uri, share, creation, deleteOnClose);
    }
    P<ISeekableOutStream> openSeekableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                bool deleteOnClose) override
    {
        return require(tryOpenSeekableOutStream(uri, share, creation, deleteOnClose), uri);
    }

    P<IIOStream> tryOpenIOStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenIOStream, uri, share, creation, deleteOnClose);
    }
    P<IIOStream> openIOStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose) override
    {
        return require(tryOpenIOStream(uri, share, creation, deleteOnClose), uri);
    }

    P<IResetableIOStream> tryOpenResetableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                   bool deleteOnClose) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenResetableIOStream, uri, share, creation, deleteOnClose);
    }
    P<IResetableIOStream> openResetableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                bool deleteOnClose) override
    {
        return require(tryOpenResetableIOStream(uri, share, creation, deleteOnClose), uri);
    }

    P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                 bool deleteOnClose) override
    {
        return self().tryOpen(&IStreamFactory::tryOpenSeekableIOStream, uri, share, creation, deleteOnClose);
    }
    P<ISeekableIOStream> openSeekableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                              bool deleteOnClose) override
    {
        return require(tryOpenSeekableIOStream(uri, share, creation, deleteOnClose), uri);
    }

private:
    Factory& self() { return static_cast<Factory&>(*this); }

    template <class Stream>
    static P<Stream> require(P<Stream> stream, const IURI& uri)
    {
        if (!stream)
            throw CFileNotFoundError(uri);
        return stream;
    }
};

} // namespace lumo
