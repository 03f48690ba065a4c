/*
 * Takes a snapshot of a file in the constructor: size and times come first, then the version
 * resource is read once and its texts are copied into members for the getters to hand out later.
 */
#include "filesystem/files/CFileInformation.h"

#include "filesystem/files/VersionResource.h"
#include "io/uri/DiskPath.h"
#include "system/ISystem.h"
#include "system/time/CFileTimes.h"

namespace lumo::win32 {

CFileInformation::CFileInformation(const IURI& uri)
    : fileSize(getSystem()->getFileSize(uri)), fileTimes(makeWin32FileTimes(uri))
{
    const auto resource = VersionResource::read(getDiskPath(uri).c_str());
    version = resource.getVersion();
    // Without a version the texts stay empty, even if the resource holds some.
    if (!version)
        return;

    companyName = resource.getText(L"CompanyName");
    legalCopyright = resource.getText(L"LegalCopyright");
    legalTrademarks = resource.getText(L"LegalTrademarks");
    originalFilename = resource.getText(L"OriginalFilename");
    productName = resource.getText(L"ProductName");
    productVersion = resource.getText(L"ProductVersion");
    fileDescription = resource.getText(L"FileDescription");
    internalName = resource.getText(L"InternalName");
}

} // namespace lumo::win32
