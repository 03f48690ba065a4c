/*
 * Opens encoded sounds through the plug-in and gives back what it decodes. A test calls open(),
 * which writes the bytes to a scratch folder and passes the path on, then drains the stream with
 * readToEnd(), which repeats read() until a read succeeds with no bytes.
 */
#pragma once

#include "tests/support/ScratchFolder.h"
#include "tests/support/Sounds.h"
#include "tools/Plugin.h"

#include <gtest/gtest.h>

using Stream = host::Ref<IQXRAudioStream>;

// 44100 frames of 2 channels at 2 bytes each: 44100 * 2 * 2 = 176400.
constexpr size_t bytesPerSecond = 176400;

/// One read, which must succeed.
inline std::string read(IQXRAudioStream& stream, uint32_t size)
{
    std::string bytes(size, '\0');
    uint32_t count = 0;
    AudioFormat format{};
    EXPECT_EQ(stream.read(bytes.data(), size, &count, &format), S_OK);
    EXPECT_EQ(std::tie(format.channels, format.bitsPerSample, format.sampleRate), std::tuple(2u, 16u, 44100u));
    bytes.resize(count);
    return bytes;
}

inline std::string readToEnd(IQXRAudioStream& stream, uint32_t step = 65536)
{
    std::string all;
    for (std::string bytes; !(bytes = read(stream, step)).empty();)
        all += bytes;
    return all;
}

/// The answer to a query, which must succeed: `ask(*stream, &IQXRAudioStream::getLength)`.
template <class Interface, class Value>
Value ask(Interface& object, HRESULT (__stdcall Interface::*query)(Value*))
{
    // Starts at -1, so that a query that succeeds without storing a value is not mistaken for an
    // answer of 0.
    auto value = static_cast<Value>(-1);
    EXPECT_EQ((object.*query)(&value), S_OK);
    return value;
}

/// Loads the real DLL for each test.
class PluginTest : public testing::Test {
protected:
    Stream open(std::string_view ogg, std::wstring_view name = L"a.ogg")
    {
        Stream stream = plugin.open(folder.write(name, ogg));
        if (!stream)
            throw std::runtime_error("The plug-in did not open the file.");
        return stream;
    }

    support::ScratchFolder folder;
    host::Plugin plugin;
};
