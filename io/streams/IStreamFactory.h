#pragma once

#include "foundation/io/IURI.h"
#include "foundation/io/StreamInterfaces.h"
#include "io/streams/OpenArguments.h"

namespace lumo {

/// Opens streams by URI. For a URI that the factory does not handle, a try form answers null and its twin raises
/// `CFileNotFoundError`. Both throw when a URI is handled and cannot be opened, as for a missing file.
class IStreamFactory : public virtual IBase {
public:
    virtual P<IInStream> tryOpenInStream(const IURI& uri, ShareKind share) = 0;
    virtual P<IInStream> openInStream(const IURI& uri, ShareKind share) = 0;

    virtual P<IResetableInStream> tryOpenResetableInStream(const IURI& uri, ShareKind share) = 0;
    virtual P<IResetableInStream> openResetableInStream(const IURI& uri, ShareKind share) = 0;

    virtual P<ISeekableInStream> tryOpenSeekableInStream(const IURI& uri, ShareKind share) = 0;
    virtual P<ISeekableInStream> openSeekableInStream(const IURI& uri, ShareKind share) = 0;

    virtual P<IOutStream> tryOpenOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                           bool deleteOnClose) = 0;
    virtual P<IOutStream> openOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                        bool deleteOnClose) = 0;

    virtual P<IResetableOutStream> tryOpenResetableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                             bool deleteOnClose) = 0;
    virtual P<IResetableOutStream> openResetableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                          bool deleteOnClose) = 0;

    virtual P<ISeekableOutStream> tryOpenSeekableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                           bool deleteOnClose) = 0;
    virtual P<ISeekableOutStream> openSeekableOutStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                        bool deleteOnClose) = 0;

    virtual P<IIOStream> tryOpenIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                         bool deleteOnClose) = 0;
    virtual P<IIOStream> openIOStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose) = 0;

    virtual P<IResetableIOStream> tryOpenResetableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                           bool deleteOnClose) = 0;
    virtual P<IResetableIOStream> openResetableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                        bool deleteOnClose) = 0;

    virtual P<ISeekableIOStream> tryOpenSeekableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                         bool deleteOnClose) = 0;
    virtual P<ISeekableIOStream> openSeekableIOStream(const IURI& uri, ShareKind share, CreationKind creation,
                                                      bool deleteOnClose) = 0;
};

} // namespace lumo
