#include "filesystem/icons/EmbeddedIcon.h"

#include "foundation/text/StringConversion.h"
#include "io/streams/Base64Streams.h"
#include "io/streams/StreamErrors.h"
#include "io/streams/StringStreams.h"

#include <cstdlib>
#include <limits>

namespace lumo::win32 {
namespace {

constexpr int32_t bytesPerPixel = 4;

using MemoryDeviceContext = UniqueHandle<HDC, DeleteDC>;

struct Header {
    int32_t width;
    int32_t rows;

    bool isPossible() const
    {
        return width > 0 && rows > 0 && width <= std::numeric_limits<int32_t>::max() / bytesPerPixel / rows;
    }

    int32_t getPixelBytes() const { return width * rows * bytesPerPixel; }
};

BitmapHandle readColourBitmap(IInStream& record, const Header& header)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = header.width;
    format.bmiHeader.biHeight = -header.rows; // Top row first.
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 8 * bytesPerPixel;
    format.bmiHeader.biCompression = BI_RGB;
    format.bmiHeader.biSizeImage = header.getPixelBytes();

    const MemoryDeviceContext context{CreateCompatibleDC(nullptr)};
    void* pixels = nullptr;
    BitmapHandle bitmap{CreateDIBSection(context.get(), &format, DIB_RGB_COLORS, &pixels, nullptr, 0)};
    if (bitmap)
        record.readExact(pixels, header.getPixelBytes());
    return bitmap;
}

} // namespace

String encodeEmbeddedIcon(const void* pixels, int32_t stride, int32_t rows)
{
    const auto text = makeObject<CStringOutStream>();
    CBase64OutStream record{text};

    const int32_t rowBytes = std::abs(stride);
    const Header header{rowBytes / bytesPerPixel, rows};
    record.write(&header, sizeof header);
    for (ptrdiff_t row = 0; row < rows; ++row)
        record.write(static_cast<const uint8_t*>(pixels) + row * stride, rowBytes);
    record.flush();
    return text->getString();
}

IconHandle decodeEmbeddedIcon(const String& text)
{
    const EncodedText<char, toCPString> narrow{text};
    CBase64InStream record{makeObject<CStringInStream>(narrow.c_str())};

    Header header{};
    record.readExact(&header, sizeof header);
    if (!header.isPossible())
        return {};
    // The text is longer than its bytes: a few characters must not make us ask for gigabytes.
    requireBytes(narrow.view().size(), header.getPixelBytes());

    const BitmapHandle colour = readColourBitmap(record, header);
    const BitmapHandle mask{CreateBitmap(header.width, header.rows, 1, 1, nullptr)};
    if (!colour || !mask)
        return {};
    ICONINFO parts{.fIcon = true, .xHotspot = 0, .yHotspot = 0, .hbmMask = mask.get(), .hbmColor = colour.get()};
    return IconHandle{CreateIconIndirect(&parts)};
}

} // namespace lumo::win32
