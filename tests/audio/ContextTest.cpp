/*
 * Checks the audio context and the parts around it: the log, the base directories, the options,
 * items and URI values, and the chunk that carries sound. The log tests compare whole XML texts,
 * so the times, which differ from run to run, are blanked first and the expected elements are
 * built by a helper. The context tests write to a TypedTape and read it back value by value, which
 * fixes the order and the width of the fields, or hand the tape to a second context. Each test
 * makes its own objects, so none depends on another.
 */
#include "audio/CAudioChunk.h"
#include "audio/context/CLogManager.h"
#include "audio/context/IVexaContext.h"
#include "foundation/errors/Errors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/uri/IPathes.h"
#include "system/ISystem.h"
#include "tests/support/BlockText.h"
#include "tests/support/PrintString.h"
#include "tests/support/TypedTape.h"

#include <gtest/gtest.h>

using namespace vexa;
using namespace vexa::audio;
using namespace vexa::common;

namespace {

/// The log's text, with every time replaced by "T".
std::wstring withoutTimes(const ILogManager& log)
{
    std::wstring text{WideText{log.getLogText()}.view()};
    for (size_t at = 0; (at = text.find(L"time=\"", at)) != text.npos;) {
        // Skips the six characters of the attribute's name, equals sign and opening quote, so that
        // the position is that of the value. The next search starts from here as well, behind this
        // attribute, and so the loop moves on.
        at += 6;
        const size_t length = text.find(L'"', at) - at;
        EXPECT_GT(length, 8u) << "too short for a date and a time";
        text.replace(at, length, L"T");
    }
    return text;
}

// The content must be escaped already. Tabs and line breaks count, because the log is compared as
// one whole text.
std::wstring entry(const std::wstring& level, const std::wstring& content)
{
    return L"\t<logentry level=\"" + level + L"\" time=\"T\">\n\t\t" + content + L"\n\t</logentry>\n";
}

} // namespace

TEST(Log, KeepsTheEntriesUpToItsLevelUntilCleared)
{
    const auto log = makeObject<CLogManager>(L"log");
    log->logText(LogLevel::debug, L"dropped");
    // With no entry kept the text is null, not an empty log element. A new log lets info through
    // and holds debug back.
    EXPECT_TRUE(log->getLogText().isNull());

    log->logText(LogLevel::info, L"K\u00F6ln  \u97F3 <&>");
    // A level without a name is written as "unknown" and still passes the filter. An error made
    // from a null string reports itself as "Unspecified error".
    log->logException(LogLevel{-1}, CError{nullString});
    // Counts for later entries only: the debug text dropped above does not come back.
    log->setLevel(LogLevel::debug);
    log->logText(LogLevel::debug, L"kept");
    EXPECT_EQ(withoutTimes(*log), L"<log>\n" + entry(L"info", L"<textlog>K\u00F6ln  \u97F3 &lt;&amp;&gt;</textlog>") +
                                      entry(L"unknown", L"<textlog>Exception: Type=&apos;Error&apos; "
                                                        L"Message=&apos;Unspecified error&apos;</textlog>") +
                                      entry(L"debug", L"<textlog>kept</textlog>") + L"</log>\n");

    log->clear();
    EXPECT_TRUE(log->getLogText().isNull());
}

TEST(Log, KeepsItsNewestEntriesAndDropsTheOldest)
{
    const auto log = makeObject<CLogManager>(L"log");
    const auto entries = [&](int32_t first, int32_t last) {
        std::wstring text = L"<log>\n";
        for (int32_t number = first; number <= last; ++number)
            text += entry(L"info", L"<textlog>" + std::to_wstring(number) + L"</textlog>");
        return text + L"</log>\n";
    };
    const auto logNumbers = [&](int32_t first, int32_t last) {
        for (int32_t number = first; number <= last; ++number)
            log->logText(LogLevel::info, intToString(number));
    };

    // Exactly as many entries as the log may hold, so nothing is dropped yet.
    logNumbers(1, CLogManager::maxEntries);
    EXPECT_EQ(withoutTimes(*log), entries(1, CLogManager::maxEntries));
    // Runs far past the limit, so that dropping happens again and again. With a limit of 100, for
    // example, 101 to 1000 would be added here and 901 to 1000 would remain.
    logNumbers(CLogManager::maxEntries + 1, 10 * CLogManager::maxEntries);
    EXPECT_EQ(withoutTimes(*log), entries(9 * CLogManager::maxEntries + 1, 10 * CLogManager::maxEntries));

    // After so many drops a cleared log has to start afresh: it must again hold the full number,
    // in order from 1.
    log->clear();
    logNumbers(1, CLogManager::maxEntries);
    EXPECT_EQ(withoutTimes(*log), entries(1, CLogManager::maxEntries));
}

TEST(Log, CopiesElementsAndKeepsAnythingElseAsText)
{
    const auto log = makeObject<CLogManager>(L"log");
    // The XML declaration is left out and the element is written anew, hence the double quotes and
    // the space before the slash.
    log->logXml(LogLevel::error, L"<?xml version='1.0'?><a b='\u97F3'/>");
    // Neither this nor the next input gives an element: this one is cut short and the other is
    // only a comment. Both are kept as escaped text instead of being lost.
    log->logXml(LogLevel::warning, L"<a");
    log->logXml(LogLevel::warning, L"<!--c-->");
    log->logNode(LogLevel::info, TiXmlText{"words"});
    EXPECT_EQ(withoutTimes(*log), L"<log>\n" + entry(L"error", L"<a b=\"\u97F3\" />") +
                                      entry(L"warning", L"<textlog>&lt;a</textlog>") +
                                      entry(L"warning", L"<textlog>&lt;!--c--&gt;</textlog>") +
                                      entry(L"info", L"<textlog>words</textlog>") + L"</log>\n");
}

TEST(BaseDirectories, StartWithTheTemporaryFolderAndKeepCopies)
{
    const P<IBaseDirectories> directories = createAudioContext()->getBaseDirectories();
    EXPECT_EQ(directories->getTempDirectory()->toString(), getSystem()->getTempFolder()->toString());

    const P<IURI> uri = pathToURI(LR"(C:\a\)");
    directories->setThirdDirectory(*uri);
    // Compares objects, not texts: the getter must return another object than the one that was
    // set, though both read the same.
    EXPECT_NE(directories->getThirdDirectory(), uri);
    EXPECT_EQ(directories->getThirdDirectory()->toString(), L"file:///C:/a/");
    EXPECT_FALSE(directories->getSecondDirectory() || directories->getFourthDirectory());
}

TEST(Context, WidensAnOptionMaskWithItsSign)
{
    const P<IVexaContext> context = createAudioContext();
    // The low 32 bits lack only bit 1, so 5 (bits 0 and 2) is contained and 3 (bits 0 and 1) is
    // not. In 64 bits -3 also has the upper 32 bits set, which this positive value has not. Only
    // setting -3 itself brings them in.
    context->setOptions(0xFFFFFFFD);
    EXPECT_TRUE(context->hasOptions(0) && context->hasOptions(5));
    EXPECT_FALSE(context->hasOptions(3) || context->hasOptions(-3));
    context->setOptions(-3);
    EXPECT_TRUE(context->hasOptions(-3));
}

TEST(Context, IsWrittenInAFixedOrder)
{
    const P<IVexaContext> context = createAudioContext();
    context->setOptions(9);
    context->addItem(L"item");
    context->setUriValue(7, *pathToURI(LR"(C:\b)"), L"old");
    // The same key and the same URI again: the value is replaced, so "old" never reaches the tape.
    context->setUriValue(7, *pathToURI(LR"(C:\b)"), L"b");
    context->setUriValue(7, *pathToURI(L"C:\\\u00E9"), L"e");
    context->setUriValue(-1, *pathToURI(LR"(C:\a)"), L"a");

    support::TypedTape tape;
    context->serialize(tape);
    // A new context writes its flags as true, false and, behind the options, false.
    EXPECT_TRUE(tape.readBool());
    EXPECT_FALSE(tape.readBool());
    EXPECT_EQ(tape.readInt64(), 9);
    EXPECT_FALSE(tape.readBool());
    EXPECT_EQ(tape.readUInt16(), 1);
    EXPECT_EQ(tape.readString(), L"item");
    EXPECT_EQ(tape.readUInt16(), 2);
    // The order differs from that of the calls above: key -1 was set last but comes first, and
    // under key 7 the escaped URI precedes C:/b, as '%' sorts before 'b'.
    for (const auto& [key, texts] : {std::pair{-1, std::vector{L"file:///C:/a", L"a"}},
                                     {7, std::vector{L"file:///C:/%C3%A9", L"e", L"file:///C:/b", L"b"}}}) {
        EXPECT_EQ(tape.readInt32(), key);
        // The list alternates URI and value, so two texts make one counted pair.
        EXPECT_EQ(tape.readUInt16(), texts.size() / 2);
        for (const wchar_t* text : texts)
            EXPECT_EQ(tape.readString(), text);
    }
    EXPECT_TRUE(tape.isEndOfStream());
}

TEST(Context, JoinsWhatItReadsToWhatItHas)
{
    const P<IURI> a = pathToURI(LR"(C:\a)"), b = pathToURI(LR"(C:\b)");
    const P<IVexaContext> written = createAudioContext(), read = createAudioContext();
    written->setFlagA(false);
    written->setFlagC(true);
    written->setOptions(-5);
    written->addItem(L"second");
    written->setUriValue(7, *a, L"theirs");
    read->addItem(L"first");
    read->setUriValue(7, *b, L"mine");

    support::TypedTape tape;
    written->serialize(tape);
    // Flags and options are overwritten, items are appended and URI values are merged. So "second"
    // lands at index 1 behind "first", and "mine" stays beside "theirs" under key 7.
    ASSERT_TRUE(read->deserialize(tape));

    EXPECT_EQ(std::tuple(read->getFlagA(), read->getFlagB(), read->getFlagC(), read->getOptions()),
              std::tuple(false, false, true, -5));
    ASSERT_EQ(read->getItemCount(), 2);
    EXPECT_EQ(read->getItemAt(1), L"second");
    EXPECT_EQ(read->getUriValue(7, *a), L"theirs");
    EXPECT_EQ(read->getUriValue(7, *b), L"mine");
    EXPECT_TRUE(read->getUriValue(8, *a).isNull());
}

TEST(Context, WritesNothingWhenACountWouldNotFit)
{
    const P<IURI> uri = pathToURI(L"a");
    // One way for each 16-bit count: the items, the keys, and the URIs under one key. The last
    // needs a new URI each time, since a repeated one would only replace its value.
    const std::function<void(IVexaContext&, int)> ways[] = {
        [](auto& context, int) { context.addItem({}); },
        [&](auto& context, int number) { context.setUriValue(number, *uri, {}); },
        [](auto& context, int number) { context.setUriValue(0, *pathToURI(std::to_wstring(number).c_str()), {}); },
    };
    for (const auto& add : ways) {
        const P<IVexaContext> context = createAudioContext();
        // From 0 to 65535 there are 65536 entries, one more than an unsigned 16-bit count can
        // express.
        for (int number = 0; number <= 65535; ++number)
            add(*context, number);

        support::TypedTape tape;
        EXPECT_THROW(context->serialize(tape), CError);
        // The counts have to be checked before the first write, or the failure would leave half a
        // context on the tape.
        EXPECT_TRUE(tape.isEndOfStream());
    }
}

TEST(AudioChunk, IsReadBackIntoAnotherChunksBlock)
{
    support::TypedTape tape;
    makeObject<CAudioChunk>(1.5, support::blockOf("abcd"))->serialize(tape);

    const P<IMemoryBlock> block = support::blockOf("x");
    // Reading fills the block that the chunk was given instead of putting a new one in its place,
    // so this one-byte block has to grow to four bytes.
    const auto chunk = makeObject<CAudioChunk>(0.0, block);
    ASSERT_TRUE(chunk->deserialize(tape));
    EXPECT_EQ(chunk->getTime(), 1.5);
    EXPECT_EQ(support::bytesOf(*block), "abcd");
}
