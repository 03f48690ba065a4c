#include "filesystem/transfer/Transfer.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/errors/URIErrors.h"

#include <vector>

namespace lumo {

void TransferFailure::raise(const IURI& source, const IURI& destination, const String& reason) const
{
    throw CFileError(localize(key, defaultText)
                         .replaceAll(L"%SRC%", source.toString())
                         .replaceAll(L"%DEST%", destination.toString())
                         .replaceAll(L"%MSG%", reason),
                     nullptr);
}

bool isFileForm(const IURI& uri)
{
    return !uri.isEmpty() && !uri.isFolder();
}

void requireFileForms(const IURI& source, const IURI& destination)
{
    if (!isFileForm(source) || !isFileForm(destination))
        throw CInvalidArgError();
}

bool pumpStream(IInStream& input, IOutStream& output, int32_t bufferSize, const std::function<bool(int32_t)>& goOn)
{
    std::vector<uint8_t> buffer(bufferSize);
    while (!input.isEndOfStream()) {
        const int32_t count = input.readLax(buffer.data(), bufferSize);
        if (!goOn(count))
            return false;
        if (count > 0)
            output.write(buffer.data(), count);
    }
    return true;
}

bool copyStream(IInStream& input, IOutStream& output, ICopyProgressListener* listener, int32_t bufferSize)
{
    const P<ICopyProgressListener> held = listener;
    const int64_t total = input.getSize();
    return pumpStream(input, output, bufferSize > 0 ? bufferSize : defaultCopyBufferSize,
                      [&](int32_t) { return !held || held->onCopyProgress(input.getPosition(), total); });
}

} // namespace lumo
