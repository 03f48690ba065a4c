/*
 * Checks the plugin from outside, as a loaded image and as a binary interface: its export and
 * import tables, its methods called by slot number, its interfaces asked for by identifiers
 * spelled out as text, and its answers to bad arguments and awkward paths. The helpers build on
 * each other: query gets an interface, callSlot calls a numbered slot of it, and nameAt makes two
 * such calls to fetch a string. Where a path decides which file is decoded, the tests write sounds
 * of known length and judge by the bytes read, at 4 bytes a frame. The fixture supplies the plugin
 * and the scratch folder.
 */
#include "plugin/CVorbisAudioSource.h"
#include "tests/plugin/PluginTest.h"

#include <chrono>
#include <set>

using support::encodeTones;
using Boundary = PluginTest;

namespace {

/// Calls a slot of the object's vtable as a host written in C would. On 32 bits, arguments of the wrong size
/// unbalance the stack.
template <class... Arguments>
HRESULT callSlot(IUnknown* object, int slot, Arguments... arguments)
{
    using Operation = HRESULT(__stdcall*)(IUnknown*, Arguments...);
    // An object begins with the pointer to its vtable. Slots 0 to 2 are IUnknown's, so an
    // interface's own methods start at 3. The argument types are deduced from the call, which is
    // why callers spell out widths such as uint32_t{1}.
    return (*reinterpret_cast<Operation**>(object))[slot](object, arguments...);
}

/// Asks for a name's size and then for the name.
template <class... Index>
std::wstring nameAt(IUnknown* object, int slot, Index... index)
{
    uint32_t size = 0;
    // The cast matters: a bare nullptr would be deduced as nullptr_t instead of the pointer type
    // that the slot takes.
    EXPECT_EQ(callSlot(object, slot, index..., static_cast<NameBuffer*>(nullptr), &size), S_OK);

    // The size is in bytes and includes the terminator; one more character stays behind it as a
    // sentinel. For ".ogg" that is 10 bytes, so 6 characters, and the text must end up as ".ogg",
    // a zero and the untouched '#'.
    std::wstring text(size / sizeof(wchar_t) + 1, L'#');
    NameBuffer buffer{text.data()};
    EXPECT_EQ(callSlot(object, slot, index..., &buffer, static_cast<uint32_t*>(nullptr)), S_OK);
    EXPECT_TRUE(text.ends_with(std::wstring{L'\0', L'#'})) << "the size must count exactly the name and its terminator";
    return text.c_str();
}

host::Ref<IUnknown> query(IUnknown* object, const wchar_t* iidText)
{
    IID iid;
    // A refused query leaves the pointer as it was, so without this null the Ref would be given a
    // stray one.
    void* face = nullptr;
    IIDFromString(iidText, &iid);
    EXPECT_EQ(object->QueryInterface(iid, &face), S_OK) << iidText;
    return host::Ref<IUnknown>{static_cast<IUnknown*>(face)};
}

} // namespace

TEST_F(Boundary, HasOneExportAndImportsOnlyWindows)
{
    // The module handle is the address of the mapped image, so relative virtual addresses can be
    // added to it as they are.
    const auto* base = reinterpret_cast<const char*>(plugin.getModule());
    const auto* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const auto directory = [&](int index) {
        return base + headers->OptionalHeader.DataDirectory[index].VirtualAddress;
    };

    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
    // This must stop the test on failure, since the next line reads the first entry of the name
    // table.
    ASSERT_EQ(exports->NumberOfFunctions, 1u);
    // AddressOfNames leads to an array that holds relative addresses itself, so the base is added
    // twice.
    EXPECT_STREQ(base + *reinterpret_cast<const DWORD*>(base + exports->AddressOfNames), "QXRCreateAudioSource");

    const std::set<std::string> windows{"advapi32.dll", "bcrypt.dll",  "comctl32.dll", "gdi32.dll",   "iphlpapi.dll",
                                        "kernel32.dll", "msvcrt.dll",  "ole32.dll",    "shell32.dll", "shlwapi.dll",
                                        "user32.dll",   "version.dll", "winmm.dll"};
    // The import table has no count; a descriptor of zeros ends it.
    for (auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(directory(IMAGE_DIRECTORY_ENTRY_IMPORT));
         import->Name; ++import) {
        // A copy, because CharLowerA changes the text in place. The set above is in lower case to
        // match.
        std::string name = base + import->Name;
        EXPECT_TRUE(windows.contains(CharLowerA(name.data()))) << name;
    }
}

TEST_F(Boundary, TheSourceAnswersInItsSlotsUnderItsIdentifiers)
{
    const auto source = plugin.createSource();
    const auto set = query(source.get(), L"{B713C852-DFAB-4B74-9F82-4B4E6AF44040}");
    const auto type = query(set.get(), L"{E7E27666-421A-4191-84E9-6D2401E8BD13}");
    // Asking back from the type must lead to the very pointer that the queries started from, and
    // so must asking for IUnknown, by which COM tells whether two interfaces belong to one object.
    EXPECT_EQ(query(type.get(), L"{79B7606B-1E60-4BE7-ACCD-1D2D3C0178A8}").get(), source.get());
    EXPECT_EQ(query(type.get(), L"{00000000-0000-0000-C000-000000000046}").get(), source.get());

    EXPECT_EQ(nameAt(source.get(), 4), L"VorbisAudioSource");
    EXPECT_EQ(nameAt(type.get(), 3), L"Ogg (Vorbis)");
    // The type has a single extension, yet index 5 is answered with it. The set is stricter:
    // below, it refuses index 1.
    EXPECT_EQ(nameAt(type.get(), 5, uint32_t{5}), L".ogg");

    uint32_t types = 0, extensions = 0;
    callSlot(set.get(), 3, &types);
    callSlot(type.get(), 4, &extensions);
    EXPECT_EQ(std::pair(types, extensions), std::pair(1u, 1u));

    IUnknown* first = nullptr;
    EXPECT_EQ(callSlot(set.get(), 4, uint32_t{1}, &first), E_INVALIDARG);
    ASSERT_EQ(callSlot(set.get(), 4, uint32_t{0}, &first), S_OK);
    EXPECT_EQ(host::Ref<IUnknown>{first}, type);
}

TEST_F(Boundary, TheStreamAnswersInItsSlots)
{
    const Stream opened = open(encodeTones(44100, 2, 66150));
    const auto stream = query(opened.get(), L"{23800105-7C05-4727-B752-FE18CFF3C554}");
    // The type of the value passed sets the width that the slot writes, and the -1 shows up if the
    // slot writes nothing.
    const auto number = [&]<class Value>(int slot, Value value) {
        EXPECT_EQ(callSlot(stream.get(), slot, &value), S_OK);
        return value;
    };
    char buffer[8];
    uint32_t count = 0;
    AudioFormat format{};

    EXPECT_EQ(callSlot(stream.get(), 3, &buffer, uint32_t{sizeof buffer}, &count, &format), S_OK);
    EXPECT_EQ(count, 8u);
    // 66150 frames make 264600 bytes, of which 8 have been read. The first skip passes one second,
    // 176400 bytes, the second the remaining 88192, and the third finds nothing.
    for (const uint32_t skipped : {176400, 88192, 0}) {
        EXPECT_EQ(callSlot(stream.get(), 4, &count, &format), S_OK);
        EXPECT_EQ(count, skipped);
    }
    EXPECT_EQ(number(6, int64_t{-1}), 1500);
    EXPECT_EQ(number(7, int64_t{-1}), 264600);
    EXPECT_EQ(callSlot(stream.get(), 8, uint32_t{1}), S_OK);
    // On 32 bits this argument takes two stack words, and the callee removes them, so its width
    // must match.
    EXPECT_EQ(callSlot(stream.get(), 9, uint64_t{1}), S_OK);
    EXPECT_EQ(callSlot(stream.get(), 13), S_OK);
    EXPECT_EQ(number(10, -1), 0);
    EXPECT_EQ(number(11, -1), 1);
    EXPECT_EQ(number(12, -1), 0);
    // Slot 11 reported the end that the skips had reached; going back to the start must clear it.
    EXPECT_EQ(callSlot(stream.get(), 5), S_OK);
    EXPECT_EQ(number(11, -1), 0);
}

TEST_F(Boundary, ReleaseTellsOnlyWhetherTheObjectRemains)
{
    // release() gives up the smart pointer's hold without releasing the object, so each object
    // enters the loop with one reference.
    for (IUnknown* object : std::initializer_list<IUnknown*>{plugin.createSource().release(),
                                                             open(encodeTones(44100, 2, 100)).release()}) {
        // Its own address serves as a recognisable value that is not null.
        void* untouched = &untouched;
        EXPECT_EQ(object->QueryInterface(IID_IClassFactory, &untouched), E_NOINTERFACE);
        EXPECT_EQ(untouched, &untouched);

        EXPECT_EQ(object->AddRef(), 2u);
        EXPECT_EQ(object->AddRef(), 3u);
        // From three references, the releases leave two, one and none, but the answers are 1, 1
        // and 0: not a count to rely on.
        for (const ULONG answer : {1, 1, 0})
            EXPECT_EQ(object->Release(), answer);
    }
}

TEST_F(Boundary, RefusesNullPointersWithoutFailingTheStream)
{
    const auto source = plugin.createSource();
    const Stream stream = open(encodeTones(44100, 2, 100));
    IQXRAudioStream* out;
    NameBuffer nowhere{};
    char buffer[4];
    uint32_t count;
    AudioFormat format;

    int call = 0;
    // All the calls are made, in order, while the list is built, before the first status is
    // checked. The trace gives the position in the list: 6 is the read without a buffer.
    for (const HRESULT status :
         {source->open(nullptr, &out), source->open(L"file:///C:/a.ogg", nullptr), source->getName(nullptr, nullptr),
          source->getName(&nowhere, &count), source->QueryInterface(IID_IUnknown, nullptr),
          stream->read(nullptr, 4, &count, &format), stream->read(buffer, 4, nullptr, &format),
          stream->read(buffer, 4, &count, nullptr), stream->skip(nullptr, &format), stream->skip(&count, nullptr),
          stream->getDuration(nullptr), stream->getLength(nullptr), stream->getReserved(nullptr),
          stream->isEndOfStream(nullptr), stream->hasFailed(nullptr)}) {
        SCOPED_TRACE(++call);
        EXPECT_EQ(status, E_INVALIDARG);
    }

    EXPECT_EQ(ask(*stream, &IQXRAudioStream::hasFailed), 0);
    // All 100 frames are still there, so the refused reads and skips consumed nothing.
    EXPECT_EQ(readToEnd(*stream).size(), 400u);
}

TEST_F(Boundary, ClampsAHugeReadSize)
{
    char buffer[400];
    uint32_t count = 0;
    AudioFormat format;
    // The size claims far more than the buffer holds, but the whole sound is 400 bytes and just
    // fits.
    EXPECT_EQ(open(encodeTones(44100, 2, 100))->read(buffer, UINT32_MAX, &count, &format), S_OK);
    EXPECT_EQ(count, sizeof buffer);
}

TEST_F(Boundary, TellsForeignURIsFromFilesThatDoNotOpen)
{
    const auto source = plugin.createSource();
    // Only compared, never followed: a failed open must leave the caller's pointer alone.
    auto* const untouched = reinterpret_cast<IQXRAudioStream*>(&folder);
    const auto statusOf = [&](const std::wstring& uri) {
        IQXRAudioStream* stream = untouched;
        const HRESULT status = source->open(uri.c_str(), &stream);
        EXPECT_EQ(stream, untouched) << uri;
        return static_cast<uint32_t>(status);
    };

    for (const wchar_t* uri :
         {L"", L"http://host/a.ogg", L"file:///C:/a.mp3", L"file:///C:/a", L"file:///C:/a.ogg#t=1", L"C:\\a.ogg"})
        EXPECT_EQ(statusOf(uri), 0x80044242) << uri;

    const std::string good = encodeTones(44100, 2, 100);
    for (const std::wstring& path :
         {folder.path(L"missing.ogg"), folder.makeFolder(L"folder.ogg"), folder.write(L"empty.ogg", ""),
          folder.write(L"text.ogg", std::string(5000, 'x')), folder.write(L"headless.ogg", good.substr(0, 1000)),
          std::wstring(40000, L'a') + L".ogg"})
        EXPECT_EQ(statusOf(L"File:///" + path), 0x80004005) << path.substr(0, 100);
}

TEST_F(Boundary, RefusesADeviceAtOnceButOpensAFileOfItsNameInTheLongForm)
{
    const std::string sound = encodeTones(44100, 2, 100);
    open(sound); // so that what the first open sets up is not timed
    // As another system may have written it: a plain path reaches the device all the same.
    folder.write(L"nul.ogg", sound);
    // Of these only nul.ogg exists as a file, and it is refused like the rest. Case, a blank
    // before the dot and an extension do not hide a device name.
    for (const wchar_t* name :
         {L"aux.ogg", L"COM1.ogg", L"con.ogg", L"nul.ogg", L"lpt1.ogg", L"Nul .Ogg", L"CONIN$.ogg"}) {
        HRESULT status = S_OK;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(plugin.open(folder.path(name), &status)) << name;
        EXPECT_EQ(static_cast<uint32_t>(status), 0x80004005) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{1}) << name;
    }

    // A path of 240 characters or more reaches the file in the long form, which knows no devices.
    const std::wstring name = std::wstring(240, L'x') + L"\\aux.ogg";
    folder.write(name, sound);
    const Stream stream = plugin.open(folder.path(name));
    ASSERT_TRUE(stream);
    EXPECT_EQ(readToEnd(*stream).size(), 400u);
}

// In a plain path Windows reads the folder "m." as "m". It keeps "m " as it is.
TEST_F(Boundary, DecodesTheFileOfEachFolderThatWindowsWouldReadAlike)
{
    const std::wstring folders[] = {L"m", L"m.", L"m "};
    // Each file is one frame longer than the one before, giving 400, 404 and 408 bytes, so the
    // length tells which was opened. Both loops must go through the folders in the same order.
    for (int frames = 100; const std::wstring& name : folders)
        folder.write(name + L"\\a.ogg", encodeTones(44100, 2, frames++));
    for (size_t frames = 100; const std::wstring& name : folders) {
        const Stream stream = plugin.open(folder.path(name + L"\\a.ogg"));
        ASSERT_TRUE(stream) << name;
        EXPECT_EQ(readToEnd(*stream).size(), 4 * frames++) << name;
    }
}

// Windows resolves a ".." before it reads the names, and would then read "m." as "m"; beyond 260 characters too.
TEST_F(Boundary, DecodesTheFileThatAPathWithDotNamesLeadsTo)
{
    for (const std::wstring& base : {std::wstring{}, std::wstring(250, L'x') + L'\\'}) {
        folder.write(base + L"m\\a.ogg", encodeTones(44100, 2, 100));
        folder.write(base + L"m.\\a.ogg", encodeTones(44100, 2, 101));
        // Each path leads to "m.", whose 101 frames give 404 bytes; 400 would mean that "m" was
        // opened. The folder "x" is never created, so the ".." has to be resolved in the text.
        for (const wchar_t* path : {LR"(m.\x\..\a.ogg)", LR"(m\..\m.\a.ogg)", LR"(m.\x\.\..\a.ogg)"}) {
            const Stream stream = plugin.open(folder.path(base + path));
            ASSERT_TRUE(stream) << path;
            EXPECT_EQ(readToEnd(*stream).size(), 404u) << base.size() << path;
        }
    }
}

TEST(HostURIs, GiveTheirPathUndecoded)
{
    // One slash, three or none before the drive give the same path, while two slashes before a
    // name give a network path. "%20" stays as it is.
    for (const auto& [uri, path] : {std::pair{L"file:///C:/Music/a.ogg", LR"(C:\Music\a.ogg)"},
                                    {L"FILE://server/share/a.OGG", LR"(\\server\share\a.OGG)"},
                                    {L"file:/C:/a.ogg", LR"(C:\a.ogg)"},
                                    {L"file:C:/a.ogg", LR"(C:\a.ogg)"},
                                    {L"file:///C:/My%20Music/a.ogg", LR"(C:\My%20Music\a.ogg)"}})
        EXPECT_EQ(pathOfHostURI(uri), path);
}

#ifdef __i386__
TEST_F(Boundary, CopesWithAStackAlignedToFourBytes)
{
    const std::wstring path = folder.write(L"a.ogg", encodeTones(48000, 6, 4800));
    const std::string expected = readToEnd(*plugin.open(path));

    // These are all the offsets from a 16-byte boundary that a stack aligned to four bytes can
    // have.
    for (const uint32_t misalignment : {0, 4, 8, 12}) {
        const Stream stream = plugin.open(path);
        std::string pcm(expected.size(), '\0');
        uint32_t count = 0;
        AudioFormat format;
        // In the order of the parameters, the object first; the assembly pushes them from the last
        // to the first, as stdcall wants.
        const uintptr_t call[] = {reinterpret_cast<uintptr_t>(stream.get()), reinterpret_cast<uintptr_t>(pcm.data()),
                                  pcm.size(), reinterpret_cast<uintptr_t>(&count),
                                  reinterpret_cast<uintptr_t>(&format)};
        // The old stack pointer waits in ebx, which the callee must preserve. The five pushes take
        // 20 bytes, so misalignments 0, 4, 8 and 12 put the stack 12, 8, 4 and 0 bytes above a
        // 16-byte boundary at the call. Offset 12 in the vtable is slot 3.
        asm volatile("mov %%esp, %%ebx\n"
                     "and $-16, %%esp\n"
                     "sub %%edi, %%esp\n"
                     "push 16(%%esi); push 12(%%esi); push 8(%%esi); push 4(%%esi); push (%%esi)\n"
                     "mov (%%esi), %%eax\n"
                     "mov (%%eax), %%eax\n"
                     "call *12(%%eax)\n" // read
                     "mov %%ebx, %%esp"
                     :
                     : "S"(call), "D"(misalignment)
                     : "eax", "ebx", "ecx", "edx", "memory", "cc");
        EXPECT_TRUE(pcm == expected) << misalignment;
    }
}
#endif
