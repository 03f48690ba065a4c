#include "system/CSystem.h"

#include "filesystem/FolderURI.h"
#include "filesystem/IFileSystemManager.h"
#include "filesystem/transfer/Transfer.h"
#include "foundation/errors/Errors.h"
#include "foundation/errors/StringLocalizer.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/random/CMersenneTwisterRandomNumberGenerator.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/CStringFormat.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/streams/IStreamManager.h"
#include "io/uri/CURI.h"
#include "io/uri/DiskPath.h"
#include "system/time/ITimeManager.h"

namespace lumo::win32 {
namespace {

struct UniqueItemKind {
    const wchar_t* nameFormat;
    bool (*create)(const wchar_t* path); ///< Fails when the item exists.
    const char* errorKey;
    const wchar_t* errorText;
};

constexpr UniqueItemKind uniqueFile{
    L"%s%08X%s",
    [](const wchar_t* path) {
        return static_cast<bool>(KernelHandle{
            CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)});
    },
    "lumo.CSystem.CreateUniqueFileFailed", L"Error creating unique file name."};

constexpr UniqueItemKind uniqueFolder{L"%s%08X%s/",
                                      [](const wchar_t* path) { return CreateDirectoryW(path, nullptr) != FALSE; },
                                      "lumo.CSystem.CreateUniqueFolderFailed", L"Error creating unique folder name."};

P<IURI> createUniqueItem(const UniqueItemKind& kind, const IURI& folder, const String& prefix, const String& suffix)
{
    constexpr int32_t attempts = 10000;

    DWORD error = ERROR_SUCCESS;
    for (int32_t attempt = 0; attempt < attempts; ++attempt) {
        const String name = formatString(kind.nameFormat, prefix, getRandomNumberGenerator()->next(), suffix);
        P<IURI> uri = createEntryURI(folder, name);
        const std::wstring path = getDiskPath(*uri);
        if (kind.create(path.c_str()))
            return uri;
        error = GetLastError();
    }
    throwWin32Error(error, localize(kind.errorKey, kind.errorText) + L" %ERRORDESC%");
}

/// The entry of that name or, when that is taken, one such as "a-4711.mp3" for "a.b.mp3".
P<IURI> findFreeEntry(const ISystem& system, const IURI& folder, const String& name)
{
    constexpr uint32_t numberLimit = 100000;

    const WideText wide{name};
    const std::wstring_view text = wide.view();
    const String stem = makeWCharString(text.substr(0, text.find(L'.')));
    const String extension = makeWCharString(text.substr(std::min(text.rfind(L'.'), text.size())));

    const auto random = makeObject<CMersenneTwisterRandomNumberGenerator>();
    random->seed(static_cast<uint32_t>(getTimeManager()->getTimeMillis()));

    P<IURI> entry = createEntryURI(folder, name);
    while (system.exists(*entry) || system.isFolder(*entry))
        entry =
            createEntryURI(folder, formatString(L"%s-%d%s"_s, stem, (random->next() >> 1) % numberLimit, extension));
    return entry;
}

/// A name that the disk keeps as it is: Windows would take a name of dots alone for the folder, one with a device's
/// stem for the device, and would drop a final dot or blank.
String makeLocalName(const ISystem& system, const String& foreignName)
{
    const String validName = system.makeValidFileName(foreignName, L"_"_s);
    if (isDotName(validName))
        return L"_"_s;
    std::wstring name{WideText(validName).view()};
    if (const size_t stemLength = getDeviceStemLength(name))
        name.insert(stemLength, 1, L'_');
    if (isTrimmedName(name, true))
        name.back() = L'_';
    return makeWCharString(name);
}

/// False when the listener cancelled.
bool fetch(const IURI& source, const IURI& target, const String& name, const P<ICopyProgressListener>& listener)
{
    constexpr int32_t bufferSize = 65535;
    constexpr DWORD pauseMillis = 250;

    const P<IInStream> input = getStreamManager()->tryOpenInStream(source, ShareKind::read);
    if (!input)
        throw CError(formatString(L"could not open in stream for local filecopy: uri: %s"_s, source.toASCIIString()));
    const P<IOutStream> output =
        getStreamManager()->tryOpenOutStream(target, ShareKind::none, CreationKind::createAlways, false);
    if (!output)
        throw CError(
            formatString(L"could not open target out stream for local filecopy: uri: %s"_s, target.toASCIIString()));

    return pumpStream(*input, *output, bufferSize, [&](int32_t count) {
        if (count > 0)
            return !listener || listener->onFileCopyProgress(name, input->getPosition(), input->getSize());
        Sleep(pauseMillis);
        return true;
    });
}

} // namespace

P<IURI> CSystem::createUniqueFile(const IURI& folder, const String& prefix, const String& suffix)
{
    if (!isFolder(folder))
        createFolder(folder, false);
    return createUniqueItem(uniqueFile, folder, prefix, suffix);
}

P<IURI> CSystem::createUniqueFolder(const IURI& folder, const String& prefix, const String& suffix)
{
    return createUniqueItem(uniqueFolder, folder, prefix, suffix);
}

P<IURI> CSystem::createUniqueTempFile(const String& prefix, const String& suffix)
{
    P<IURI> file = createUniqueFile(*getTempFolder(), prefix, suffix);
    const MutexLock lock{registeredFilesMutex};
    registeredFiles.push_back(file->clone());
    return file;
}

P<IURI> CSystem::createUniqueTempFolder(const String& prefix, const String& suffix)
{
    return createUniqueFolder(*getTempFolder(), prefix, suffix);
}

void CSystem::deleteRegisteredFiles()
{
    const MutexLock lock{registeredFilesMutex};
    for (const P<IURI>& file : registeredFiles) {
        if (exists(*file))
            deleteFile(*file);
    }
    registeredFiles.clear();
}

P<IURI> CSystem::copyFileLocal(const IURI& folder, const IURI& source, ICopyProgressListener* listener)
{
    if (source.getScheme() == L"file")
        return makeCURI(source);

    createFolder(folder, false);
    const P<IFileObject> file = getFileSystemManager()->getFileObject(source);
    if (!file)
        return nullptr;

    const String name = makeLocalName(*this, file->getName());
    const P<IURI> target = findFreeEntry(*this, folder, name);
    return fetch(source, *target, name, listener) ? target : nullptr;
}

} // namespace lumo::win32
