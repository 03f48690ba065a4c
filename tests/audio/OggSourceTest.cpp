/*
 * Plays Ogg Vorbis data, made in memory and often damaged on purpose, through the source, the
 * decoder wrapper below it and the byte stream above it. The fixture writes the data to a scratch
 * file, opens the source and then checks chunk times, the end of the stream and the logged
 * messages. VorbisFile is tested directly with streams that throw or break off. CAudioInStream
 * runs first over a real source and then over a scripted one, which controls exactly when a chunk,
 * a null or an exception comes.
 */
#include "audio/CAudioInStream.h"
#include "audio/vorbis/COGGSource.h"
#include "foundation/errors/Errors.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/text/StringConversion.h"
#include "io/streams/CMemoryIOStream.h"
#include "io/streams/StreamWrappers.h"
#include "io/uri/IPathes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BlockText.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Sounds.h"
#include "tests/support/heap/GuardedHeap.h"
#include "tools/Footprint.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vexa;
using namespace vexa::audio;
using namespace vexa::common;
using namespace vexa::vorbis;
using support::encodeTones;
using Lines = std::vector<std::wstring>;

namespace {

class OggSource : public testing::Test {
protected:
    // The file is written first, since opening reads it. The source has to be closed at this
    // point: opening one that is already open does nothing, and the new data would go unnoticed.
    void open(std::string_view ogg)
    {
        folder.write(L"a.ogg", ogg);
        source->open();
    }

    /// The messages logged since the last call, with "URI" for the file's.
    Lines takeLog()
    {
        // Reading does not empty the log, so it is cleared right after. Otherwise the next call
        // would return these lines again.
        const String text = context->getLogManager()->getLogText().replaceAll(uri->toASCIIString(), L"URI");
        context->getLogManager()->clear();

        Lines lines;
        const std::wstring xml{WideText{text.replaceAll(L"&apos;", L"'")}.view()}, start = L"<textlog>COGGSource: ";
        // Only entries that begin with the source's prefix are collected. A message ends at the
        // next '<', which cannot occur inside it because the log escapes its text.
        for (size_t at = 0; (at = xml.find(start, at)) != xml.npos;) {
            at += start.size();
            lines.push_back(xml.substr(at, xml.find(L'<', at) - at));
        }
        return lines;
    }

    /// Takes the remaining chunks, each of which must start where the last one ended, and gives the time at the end.
    double playFrom(double time)
    {
        while (const P<IAudioChunk> chunk = source->getAudioChunk()) {
            EXPECT_NEAR(chunk->getTime(), time, 0.0001);
            // The source delivers 44100 stereo frames of two-byte samples whatever the file
            // contains, which makes 176400 bytes a second.
            time = chunk->getTime() + chunk->getSize() / 176400.0;
        }
        // A null chunk alone does not prove the end, so the source is asked as well.
        EXPECT_TRUE(source->isEndOfStream());
        return time;
    }

    // The order of these members matters: the URI is built from the folder's path, and the source
    // from the context and the URI.
    support::ScratchFolder folder;
    P<IURI> uri = pathToURI(folder.path(L"a.ogg").c_str());
    P<IVexaContext> context = createAudioContext();
    P<IAudioSource> source = makeObject<COGGSource>(context, L"name", *uri, PcmFormat{44100, 2, 2});
};

} // namespace

TEST_F(OggSource, LogsItsStepsAndMayTryAgainAfterAMissingFile)
{
    // Closing is logged even when nothing was open.
    source->close();
    EXPECT_FALSE(source->isOpen());
    EXPECT_EQ(takeLog(), Lines{L"URI closed"});

    // A missing file throws, and the log holds the attempt without a closing line.
    EXPECT_THROW(source->open(), CFileNotFoundError);
    EXPECT_EQ(takeLog(), Lines{L"trying to open URI"});

    open(encodeTones(44100, 2, 4410));
    // Has no effect on an open source: the log below shows a single attempt.
    source->open();
    EXPECT_TRUE(source->isOpen());
    EXPECT_EQ(source->getChannelMask(), 3);
    source->close();
    EXPECT_EQ(takeLog(), (Lines{L"trying to open URI", L"URI opened", L"URI closed"}));
    // The duration outlives the close: 4410 frames at 44100 Hz are 0.1 seconds.
    EXPECT_DOUBLE_EQ(source->getDuration(), 0.1);
}

TEST_F(OggSource, StaysClosedAndEndsAtOnceWithoutVorbisData)
{
    // Unlike a missing file, data that is not Vorbis makes open return normally. The failure shows
    // in the log, in isOpen and in the duration of -1.
    open("no sound");
    EXPECT_EQ(takeLog(),
              (Lines{L"trying to open URI",
                     L"ov_open_callbacks returned '-132' (Bitstream does not contain any Vorbis data.) for URI",
                     L"URI closed"}));
    EXPECT_FALSE(source->isOpen());
    EXPECT_EQ(source->getDuration(), -1.0);
    // The first request gives null and marks the end, so no time passes. The decoder's refusal is
    // logged, not thrown.
    EXPECT_EQ(playFrom(0), 0);
    EXPECT_TRUE(takeLog().at(0).starts_with(L"ov_read returned '-131' (indicates the initial file headers"));

    open(encodeTones(44100, 2, 4410));
    EXPECT_NEAR(playFrom(0), 0.1, 0.0001) << "the earlier end must not outlast a successful open";
}

TEST_F(OggSource, RunsItsClockOnThroughLinksOfOtherFormats)
{
    // Each of the three links lasts 0.1 seconds: 800 frames at 8000 Hz, 4410 at 44100 and 4800 at
    // 48000. Rate and channels change in between, yet the chunk times must run on without a gap.
    open(encodeTones(8000, 1, 800, 1) + encodeTones(44100, 2, 4410, 2) + encodeTones(48000, 2, 4800, 3));
    EXPECT_NEAR(playFrom(0), 0.3, 0.0001);
}

TEST_F(OggSource, SeeksBackFromTheEndAndLogsASeekThatFails)
{
    // Half a second each time, once at the output rate and once at a rate that has to be
    // converted, where samples held back from before the seek could spoil the times.
    for (const int rate : {44100, 16000}) {
        open(encodeTones(rate, 2, rate / 2));
        playFrom(0);
        // Throws away the messages so far, so that the seek's own message is the first one below.
        takeLog();

        // Lies beyond the half second. The seek fails without an exception and the source stays at
        // its end, from where a valid seek can still bring it back.
        source->seek(9.0);
        EXPECT_TRUE(source->isEndOfStream());
        EXPECT_TRUE(context->getLogManager()->getLogText()->count(L"level=\"error\""));
        EXPECT_TRUE(takeLog().at(0).starts_with(L"ov_time_seek returned '-131' (Invalid argument value;"));

        source->seek(0.2);
        EXPECT_NEAR(playFrom(0.2), 0.5, 0.0001) << rate;
        // Needed before the next round, because an open source would not take up the new file.
        source->close();
    }
}

TEST_F(OggSource, LogsAHoleAndReadsPastIt)
{
    std::string ogg = encodeTones(44100, 2, 88200);
    // Changes one byte near the end, whatever its value, so that the checksum of its Ogg page no
    // longer fits and the page is dropped.
    ogg[ogg.size() - 1500] ^= 0x55;
    open(ogg);

    double lastStart = 0;
    while (const P<IAudioChunk> chunk = source->getAudioChunk())
        lastStart = chunk->getTime();
    // The file lasts two seconds, so a chunk that starts after 1.9 shows that reading went on
    // behind the hole.
    EXPECT_GT(lastStart, 1.9);
    // The first two lines tell of the attempt and the successful open.
    EXPECT_TRUE(takeLog().at(2).starts_with(L"ov_read returned '-3' (indicates there was an interruption"));
}

TEST_F(OggSource, GivesAllOfALinkBeforeItFailsAtOneThatCannotBeDecoded)
{
    const std::string first = encodeTones(48000, 2, 4800, 1);
    std::string chain = first + encodeTones(44100, 2, 4410, 2) + encodeTones(44100, 2, 4410, 3);
    // The search starts at first.size(), where the second link begins, so the first link stays
    // intact.
    support::zeroInSetupHeader(chain, first.size(), 139, 40); // The codebooks still read, but cannot be set up.
    open(chain);
    takeLog();

    size_t bytes = 0;
    try {
        while (const P<IAudioChunk> chunk = source->getAudioChunk())
            bytes += chunk->getSize();
        // Reached only if the chunks run out with a null, while the bad link has to end them with
        // an exception.
        ADD_FAILURE() << "it ended";
    } catch (const CError&) {
    }
    // 4800 frames at 48000 Hz are 0.1 seconds, or 17640 bytes of output. As the rate is converted,
    // the last of them wait in the converter and must be handed out before the exception is
    // thrown.
    EXPECT_EQ(bytes, 17640u) << "the first link, to the end of what its converter holds";
    // The failure is final: the intact third link is not played, and a further request gives null
    // instead of throwing again.
    EXPECT_TRUE(source->isEndOfStream());
    EXPECT_FALSE(source->getAudioChunk());
    EXPECT_TRUE(takeLog().at(0).starts_with(L"ov_read returned '-137' (indicates that an invalid stream section"));
}

TEST_F(OggSource, StartsAtNoTimeWhereThePagesCarryNoPosition)
{
    // The decoder then knows no position before it has read; it is the start.
    std::string ogg = encodeTones(44100, 2, 4410);
    // In an Ogg page the eight-byte position follows the four letters "OggS", a version byte and a
    // flag byte. Pages whose position is zero, such as those of the headers, are left as they are.
    constexpr size_t positionOffset = 6;
    constexpr int64_t unknown = -1;
    for (size_t at = 0; (at = ogg.find("OggS", at)) != ogg.npos; ++at)
        if (ogg.compare(at + positionOffset, 8, std::string(8, '\0')) != 0)
            std::memcpy(&ogg[at + positionOffset], &unknown, sizeof unknown);
    // The checksum covers the page header too, so without this the decoder would drop the changed
    // pages as damaged.
    support::mendChecksums(ogg);
    open(ogg);

    const P<IAudioChunk> chunk = source->getAudioChunk();
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->getTime(), 0.0);
}

TEST_F(OggSource, HoldsNoMoreMemoryAsAFileOfATinyRateGoesOn)
{
    // At a rate of 1 Hz a single decoded frame stands for a whole second, or 176400 bytes of
    // output. What does not fit into a chunk has to wait, and must not pile up with further reads.
    open(support::withRate(encodeTones(44100, 1, 44100), 1));
    const auto take = [&](int count) {
        for (; count > 0; --count)
            ASSERT_TRUE(source->getAudioChunk());
    };
    // Lets the buffers reach their working size before the counting starts.
    take(10);
    const support::AllocationCounter counter;
    take(30);
    // Thirty chunks later the live memory may have grown only slightly. Each chunk is released at
    // once, so growth would come from what the source keeps.
    EXPECT_LT(counter.liveBytes(), 10'000);
}

namespace {

/// An Ogg file whose reads call a function first.
class FailingStream final : public TSeekableWrapper<TInStreamWrapper<ISeekableInStream>, ISeekableInStream> {
public:
    explicit FailingStream(std::function<void()> beforeRead)
        : TSeekableWrapper(makeObject<CMemoryIOStream>(support::blockOf(encodeTones(44100, 2, 100)))),
          beforeRead(std::move(beforeRead))
    {}

    int32_t readLax(void* buffer, int32_t count) override
    {
        // Runs before any byte is taken, so an exception from it leaves the position where it was.
        beforeRead();
        return TSeekableWrapper::readLax(buffer, count);
    }

private:
    std::function<void()> beforeRead;
};

} // namespace

TEST(VorbisFile, ReportsAStreamsErrorAndCarriesOtherExceptionsRoundTheLibrary)
{
    Lines failed;
    VorbisFile file{[&](const wchar_t* callback) { failed.push_back(callback); }};

    // A CError becomes a negative result, and the handler is told the name of the callback in
    // which it occurred.
    EXPECT_LT(file.open(makeObject<FailingStream>([] { throw CError(L"unplugged"); })), 0);
    EXPECT_EQ(failed, Lines{L"readCallback"});

    // Any other exception must reach the caller unchanged, but may not unwind through the C
    // library's frames. So it has to be held in the callback and thrown again once the library has
    // returned.
    EXPECT_THROW(file.open(makeObject<FailingStream>([] { throw std::bad_alloc{}; })), std::bad_alloc);
    // The same object opens a good stream after both failures.
    EXPECT_EQ(file.open(makeObject<FailingStream>([] {})), 0);
}

TEST(VorbisFile, LeavesNothingBehindOfAChainCutShortInItsHeaders)
{
    const std::string second = encodeTones(32000, 1, 1000, 2);
    // The byte 5 followed by "vorbis" begins the setup header. The second link is cut 100 bytes
    // behind that point, so opening fails while its headers are only partly read.
    const std::string ogg = encodeTones(44100, 2, 1000, 1) + second.substr(0, second.find("\x05vorbis") + 100);
    VorbisFile file{[](const wchar_t*) {}};
    const auto heapAfterOpening = [&](int times) {
        for (; times > 0; --times) {
            EXPECT_LT(file.open(makeObject<CMemoryIOStream>(support::blockOf(ogg))), 0);
            file.close();
        }
        support::guarded_heap::checkFreedBlocks();
        return host::Footprint::countHeapBytes();
    };
    // The first round may leave allocations that are made just once. Ten more rounds must then add
    // nothing, so even a small leak in each would show.
    const size_t before = heapAfterOpening(1);
    EXPECT_EQ(heapAfterOpening(10), before);
}

using AudioInStream = OggSource;

TEST_F(AudioInStream, CountsWhatItHandsOutAndEndsOnlyWhenItsQueueIsEmpty)
{
    open(encodeTones(44100, 2, 4410));
    auto stream = makeObject<CAudioInStream>(context, source);
    std::string buffer(20000, '\0');

    // The file gives 4410 frames of four bytes, 17640 in all. After 17000 skipped and 540 read,
    // 100 are left, so the stream is not at its end, whatever the source says.
    EXPECT_EQ(stream->skipLax(17000), 17000);
    EXPECT_EQ(stream->readLax(buffer.data(), 540), 540);
    EXPECT_FALSE(stream->isEndOfStream());
    // Asks for far more than the remaining 100 bytes. It does not throw, and the position advances
    // only by what was there.
    EXPECT_NO_THROW(stream->readExact(buffer.data(), 20000));
    EXPECT_EQ(stream->getPosition(), 17640);
    EXPECT_TRUE(stream->isEndOfStream());

    // Releasing the stream closes the source it was reading.
    stream = nullptr;
    EXPECT_FALSE(source->isOpen());
}

TEST_F(AudioInStream, ProbesAClosedSourceForItsLength)
{
    // Written without opening the source, so the length has to be found while the stream is
    // closed. 1001 frames at 8000 Hz make 0.125125 seconds, or 22072.05 bytes, and 22072 is 5518
    // whole frames.
    folder.write(L"a.ogg", encodeTones(8000, 1, 1001));
    const auto stream = makeObject<CAudioInStream>(context, source);
    EXPECT_TRUE(stream->isClosed());
    EXPECT_EQ(stream->getSize(), 22072) << "22072.05 bytes, in whole frames";
}

namespace {

/// Hands out what it is given, one step a call: a chunk of these bytes, null while not at the end, or an exception.
class ScriptedSource final : public CObject, public virtual IAudioSource {
public:
    enum class Step { chunk, nothing, failure };

    explicit ScriptedSource(std::vector<std::pair<Step, std::string>> steps) : steps(std::move(steps)) {}

    bool isOpen() const override { return true; }
    void open() override {}
    void close() override {}
    void seek(double) override {}
    double getDuration() const override { return 1.0; }
    int32_t getPercent() const override { return 100; }
    // True as soon as the last step has been handed out, even if that step was a failure.
    bool isEndOfStream() const override { return next == steps.size(); }
    void setTag(double) override {}
    double getTag() const override { return 0.0; }
    P<IURI> getURI() const override { return pathToURI(LR"(C:\s.ogg)"); }
    bool isAvailable() const override { return true; }
    String getName() const override { return L"scripted"; }
    P<IBase> getInfo() const override { return nullptr; }
    void setParameter(int32_t) override {}
    int32_t getSampleRate() const override { return 44100; }
    int32_t getChannels() const override { return 2; }
    int32_t getBytesPerSample() const override { return 2; }
    int32_t getChannelMask() const override { return 3; }

    P<IAudioChunk> getAudioChunk() override
    {
        ++asked;
        // The step is used up before it takes effect, so a call after a failure goes on with the
        // next one. Asking beyond the last step throws std::out_of_range, which exposes a stream
        // that ignores the end.
        const auto& [step, bytes] = steps.at(next++);
        if (step == Step::failure)
            throw CError(L"broken");
        return step == Step::chunk ? makeObject<CAudioChunk>(0.0, support::blockOf(bytes)) : nullptr;
    }

    int asked = 0;

private:
    std::vector<std::pair<Step, std::string>> steps;
    size_t next = 0;
};

} // namespace

TEST(AudioInStreamOverASource, AsksAgainAfterANullChunkAndKeepsItsBytesThroughAFailure)
{
    using enum ScriptedSource::Step;
    const P<IVexaContext> context = createAudioContext();
    const auto source = makeObject<ScriptedSource>(std::vector<std::pair<ScriptedSource::Step, std::string>>{
        {chunk, "abc"}, {nothing, ""}, {chunk, "de"}, {failure, ""}, {chunk, "fgh"}});
    const auto stream = makeObject<CAudioInStream>(context, source);
    std::string buffer(8, '\0');

    // A read of zero bytes must not touch the source.
    EXPECT_EQ(stream->readLax(buffer.data(), 0), 0);
    EXPECT_EQ(source->asked, 0);

    // Takes "abc", logs the null, asks again and gets "de". Four bytes go out and the "e" stays
    // queued.
    EXPECT_EQ(stream->readLax(buffer.data(), 4), 4);
    EXPECT_EQ(buffer.substr(0, 4), "abcd");
    const String log = context->getLogManager()->getLogText();
    EXPECT_TRUE(log->count(L"level=\"error\""));
    EXPECT_TRUE(log->count(L"vexa::CAudioInStream: error in &apos;readLax&apos;. Source returned NULL for "
                           L"getAudioChunk (file:///C:/s.ogg)"));

    // The queue holds only "e" when the source fails. The byte is returned and the exception kept
    // for the next call, since throwing now would lose the byte.
    EXPECT_EQ(stream->readLax(buffer.data(), 4), 1) << "what came before the failure comes first";
    EXPECT_EQ(buffer[0], 'e');
    EXPECT_THROW(stream->readLax(buffer.data(), 4), CError);
    EXPECT_EQ(stream->getPosition(), 5);
    // The failure was reported once and does not stick. The source is at its end after "fgh", so
    // the read returns three bytes without asking for more.
    EXPECT_EQ(stream->readLax(buffer.data(), 8), 3);
    EXPECT_EQ(buffer.substr(0, 3), "fgh");
    EXPECT_TRUE(stream->isEndOfStream());

    const auto failing = makeObject<ScriptedSource>(
        std::vector<std::pair<ScriptedSource::Step, std::string>>{{failure, ""}, {chunk, "ij"}, {failure, ""}});
    const auto another = makeObject<CAudioInStream>(context, failing);
    EXPECT_THROW(another->skipLax(4), CError) << "with nothing before it, the failure comes at once";
    // Gets "ij", then meets the second failure while looking for two more bytes. The two are
    // counted and the failure is held back.
    EXPECT_EQ(another->skipLax(4), 2);
    EXPECT_EQ(another->readLax(buffer.data(), 0), 0) << "a read of nothing is no read";
    EXPECT_FALSE(another->isEndOfStream()) << "a failure waits, though the source is at its end";
    EXPECT_THROW(another->readLax(buffer.data(), 1), CError);
    // Three requests for three steps: the held failure was thrown without asking the source again,
    // and it did not move the position.
    EXPECT_EQ(std::pair(another->getPosition(), failing->asked), std::pair(int64_t{2}, 3));
    EXPECT_TRUE(another->isEndOfStream());
}
