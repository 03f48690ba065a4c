#include "foundation/win32/UniqueHandle.h"
#include "tests/plugin/PluginTest.h"

#include <string>

using namespace support;
using lumo::win32::KernelHandle;

namespace {

constexpr DWORD succeeded = 0, failed = 1, neverEnded = STILL_ACTIVE;

struct Outcome {
    DWORD exitCode;
    std::string problem; ///< What it wrote to the standard error.
};

/// Runs bin/decode.exe, the stand-in host, on two paths, with its output in files of the scratch folder. One that has
/// not ended after half a minute, as one that opens a serial port may not, is ended.
Outcome runDecode(const ScratchFolder& folder, const std::wstring& input, const std::wstring& output)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring program = std::wstring{self}.substr(0, std::wstring_view{self}.rfind(L'\\')) + L"\\decode.exe";
    std::wstring commandLine = L'"' + program + L"\" \"" + input + L"\" \"" + output + L'"';

    SECURITY_ATTRIBUTES inherited{};
    inherited.nLength = sizeof inherited;
    inherited.bInheritHandle = true;
    const auto create = [&](const wchar_t* name) {
        return KernelHandle{CreateFileW(folder.path(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                        CREATE_ALWAYS, 0, nullptr)};
    };
    PROCESS_INFORMATION process{};
    {
        const KernelHandle progress = create(L"progress.txt"), problem = create(L"problem.txt");
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = progress.get();
        startup.hStdError = problem.get();
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, true, 0, nullptr, nullptr, &startup,
                            &process))
            throw std::runtime_error("decode.exe cannot be started");
    }
    const KernelHandle running{process.hProcess}, thread{process.hThread};

    DWORD exitCode = neverEnded;
    if (WaitForSingleObject(running.get(), 30'000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(running.get(), &exitCode);
    } else {
        TerminateProcess(running.get(), neverEnded);
        WaitForSingleObject(running.get(), INFINITE);
    }
    return {exitCode, folder.read(L"problem.txt")};
}

/// One line of explanation, and a failing exit.
void expectRefusal(const Outcome& outcome, const std::string& problem)
{
    EXPECT_EQ(outcome.exitCode, failed) << (outcome.exitCode == neverEnded ? "it did not end" : "");
    EXPECT_EQ(outcome.problem, problem) << "one line, and only the one";
}

class DecodeProgram : public testing::Test {
protected:
    ScratchFolder folder;
    const std::string sound = encodeTones(44100, 2, 4410);
    const size_t wavSize = 44 + 4 * 4410;
};

} // namespace

// Where Windows would open a device by the plain path, the program would wait on a serial port for ever.
TEST_F(DecodeProgram, RefusesAFileThatWindowsWouldTakeForADevice)
{
    const Outcome plain = runDecode(folder, folder.write(L"a.ogg", sound), folder.path(L"a.wav"));
    ASSERT_EQ(std::pair(plain.exitCode, plain.problem), std::pair(succeeded, std::string{}));
    EXPECT_EQ(folder.read(L"a.wav").size(), wavSize);

    for (const wchar_t* name : {L"com1.ogg", L"aux.ogg"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        const Outcome outcome = runDecode(folder, folder.write(name, sound), folder.path(L"out.wav"));
        expectRefusal(outcome, "it is not a readable Ogg Vorbis file");
        EXPECT_FALSE(folder.exists(L"out.wav"));
    }
}

// In a plain path Windows takes "nul.wav" for the null device, and reads the folder "m." as "m".
TEST_F(DecodeProgram, WritesTheFileThatTheOutputPathNamesOrNone)
{
    const std::wstring input = folder.write(L"a.ogg", sound);
    expectRefusal(runDecode(folder, input, folder.path(L"nul.wav")), "the WAV file cannot be created");

    folder.write(L"m\\out.wav", "left alone");
    folder.makeFolder(L"m.");
    const Outcome outcome = runDecode(folder, input, folder.path(L"m.\\out.wav"));
    EXPECT_EQ(std::pair(outcome.exitCode, outcome.problem), std::pair(succeeded, std::string{}));
    ASSERT_TRUE(folder.exists(L"m.\\out.wav"));
    EXPECT_EQ(folder.read(L"m.\\out.wav").size(), wavSize);
    EXPECT_EQ(folder.read(L"m\\out.wav"), "left alone");
}

TEST_F(DecodeProgram, BlamesTheChannelsOnlyWhereALinkHasCountsThatAreNotMixedDown)
{
    // The header still reads, but one of its codebooks can no longer be built, so the first read fails.
    std::string spoilt = sound;
    spoilt[spoilt.find("\x05vorbis") + 914] = 0;
    mendChecksums(spoilt);
    const std::string channels = "its audio cannot be decoded (1 to 6, or 8, channels are supported)";
    const std::string damage = "its audio cannot be decoded, as the file is damaged";

    const std::pair<std::string, std::string> cases[] = {
        {spoilt, damage},
        {spoilt + encodeTones(32000, 1, 1000, 2), damage},
        {encodeTones(44100, 7, 4410), channels},
        {sound + encodeTones(44100, 9, 4410, 2), channels},
    };
    for (int index = 0; const auto& [ogg, problem] : cases) {
        SCOPED_TRACE(index++);
        expectRefusal(runDecode(folder, folder.write(L"a.ogg", ogg), folder.path(L"a.wav")), problem);
    }
}
