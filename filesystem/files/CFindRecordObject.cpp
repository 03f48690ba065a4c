/*
 * Answers a file object's size, times and flags from the record that a derived class fills. The
 * setters first change the item on the disk through its URI and update the record only afterwards,
 * so an error leaves the record as it was. Icons are looked up on first use and remembered.
 */
#include "filesystem/files/CFindRecordObject.h"

#include "filesystem/files/FileAttributes.h"
#include "filesystem/shell/ShellObjects.h"
#include "foundation/errors/Errors.h"
#include "system/time/TimeConversion.h"

namespace lumo::win32 {

int64_t CFindRecordObject::getSize() const
{
    // A high half of 1 and a low half of 0 make 4294967296.
    return static_cast<int64_t>(joinHalves(record.nFileSizeHigh, record.nFileSizeLow));
}

int64_t CFindRecordObject::getLastAccessTime() const
{
    return fileTimeToMicroseconds(record.ftLastAccessTime);
}

int64_t CFindRecordObject::getLastWriteTime() const
{
    return fileTimeToMicroseconds(record.ftLastWriteTime);
}

int64_t CFindRecordObject::getCreationTime() const
{
    return fileTimeToMicroseconds(record.ftCreationTime);
}

void CFindRecordObject::setCreationTime(int64_t time)
{
    setFileCreationTime(*requireURI(), time);
    record.ftCreationTime = microsecondsToFileTime(time);
}

int32_t CFindRecordObject::getFlags() const
{
    return (record.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN ? fileFlags::hidden : 0) |
           (record.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? fileFlags::readOnly : 0);
}

void CFindRecordObject::setFlags(int32_t flags)
{
    // The answer is the complete new attribute word, so the folder bit, on which isFolder()
    // relies, survives in the record.
    record.dwFileAttributes = setFileFlags(*requireURI(), flags);
}

P<IURI> CFindRecordObject::getIconURI(bool open) const
{
    std::optional<P<IURI>>& icon = icons[open];
    if (!icon) {
        const P<IURI> uri = getURI();
        // A null answer fills the slot too, so it is not looked up again until forgetIcons()
        // empties both.
        icon = uri ? getFileIconURI(*uri, open) : nullptr;
    }
    return *icon;
}

P<IURI> CFindRecordObject::requireURI() const
{
    P<IURI> uri = getURI();
    if (!uri)
        throw CNoSuchObjectError();
    return uri;
}

} // namespace lumo::win32
