/*
 * The getters only hand out members that the constructor filled, so later changes to the file do
 * not show in the texts, the version or the size.
 */
#pragma once

#include "filesystem/files/IFileInformation.h"
#include "foundation/io/IURI.h"
#include "foundation/object/CObject.h"
#include "system/time/IFileTimes.h"

namespace lumo::win32 {

class CFileInformation final : public CObject, public virtual IFileInformation {
public:
    /// Raises `CFileNotFoundError` when there is no such file. Of one that has no "file" URI only the size is known.
    explicit CFileInformation(const IURI& uri);

    String getCompanyName() const override { return companyName; }
    String getLegalCopyright() const override { return legalCopyright; }
    String getLegalTrademarks() const override { return legalTrademarks; }
    String getOriginalFilename() const override { return originalFilename; }
    String getProductName() const override { return productName; }
    String getProductVersion() const override { return productVersion; }
    String getFileDescription() const override { return fileDescription; }
    String getInternalName() const override { return internalName; }
    // Follows the pointer, so it is true exactly when getVersion() does not answer null.
    bool hasVersion() const override { return static_cast<bool>(version); }
    P<IVersion> getVersion() const override { return version; }
    int64_t getFileSize() const override { return fileSize; }
    P<IFileTimes> getFileTimes() const override { return fileTimes; }

private:
    String companyName;
    String legalCopyright;
    String legalTrademarks;
    String originalFilename;
    String productName;
    String productVersion;
    String fileDescription;
    String internalName;
    // Null when the file has no fixed version record; the texts above are then empty too.
    P<IVersion> version;
    // Declared before fileTimes, so the size is asked for first, and an error raised there ends
    // construction before the times are read.
    int64_t fileSize;
    P<IFileTimes> fileTimes;
};

} // namespace lumo::win32
