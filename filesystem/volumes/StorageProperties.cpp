#include "filesystem/volumes/StorageProperties.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>

namespace lumo::win32 {
namespace {

constexpr STORAGE_BUS_TYPE removableBuses[] = {BusType1394, BusTypeFibre, BusTypeUsb, BusTypeSd, BusTypeMmc};

STORAGE_DEVICE_DESCRIPTOR getDescriptor(const StorageProperties& properties)
{
    STORAGE_DEVICE_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, properties.bytes.data(), sizeof descriptor);
    return descriptor;
}

} // namespace

bool StorageProperties::isRemovable() const
{
    const STORAGE_DEVICE_DESCRIPTOR descriptor = getDescriptor(*this);
    return descriptor.RemovableMedia || std::ranges::count(removableBuses, descriptor.BusType) > 0;
}

String StorageProperties::getRawSerialNumber() const
{
    // Some drivers say "none" with an offset of -1.
    const DWORD offset = getDescriptor(*this).SerialNumberOffset;
    if (offset == 0 || offset >= bytes.size() || !std::memchr(&bytes[offset], 0, bytes.size() - offset))
        return {};

    const String text = String(reinterpret_cast<const char*>(&bytes[offset])).trim(L' ');
    int32_t start = 0;
    while (start < text.getLength() && text->getCharAt(start) < L' ')
        ++start;
    return text.substring(start);
}

} // namespace lumo::win32
