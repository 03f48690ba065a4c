#include "io/streams/CStreamManager.h"

#include "io/uri/CURI.h"
#include "io/uri/IPathes.h"
#include "tests/io/streams/StreamSupport.h"
#include "tests/support/ScratchFolder.h"

namespace lumo {
namespace {

/// Answers its own scheme with a stream of its name, and notes in a log that it was asked.
struct NamedFactory final : TStreamFactory<NamedFactory> {
    NamedFactory(std::string name, const wchar_t* scheme, std::string& log) : name(name), scheme(scheme), log(log) {}

    template <class Stream, class... Arguments>
    P<Stream> tryOpen(TryForm<Stream, Arguments...>, const IURI& uri, Arguments...)
    {
        log += name;
        return uri.isScheme(scheme) ? streamOf(name) : nullptr;
    }

    std::string name;
    String scheme;
    std::string& log;
};

TEST(StreamManager, AsksItsFactoriesInOrderUntilOneAnswers)
{
    std::string log;
    const P<IStreamFactory> a = makeObject<NamedFactory>("a", L"other", log);
    const P<IStreamFactory> b = makeObject<NamedFactory>("b", L"mem", log);
    const P<IStreamFactory> c = makeObject<NamedFactory>("c", L"mem", log);
    CStreamManager manager;
    manager.removeStreamFactory(a);
    for (const P<IStreamFactory>& factory : {a, b, c, b})
        manager.addStreamFactory(factory);

    EXPECT_EQ(take(*manager.openInStream(CURI(L"mem:x"), ShareKind::read)), "b");
    EXPECT_EQ(std::exchange(log, ""), "ab");

    manager.removeStreamFactory(b);
    EXPECT_FALSE(manager.tryOpenInStream(CURI(L"none:x"), ShareKind::read));
    EXPECT_EQ(log, "acb");
}

/// Adds a factory to its manager many times over while the manager is asking it, then declines.
struct CallingBackFactory final : TStreamFactory<CallingBackFactory> {
    CallingBackFactory(IStreamManager& manager, P<IStreamFactory> added) : manager(manager), added(std::move(added)) {}

    template <class Stream, class... Arguments>
    P<Stream> tryOpen(TryForm<Stream, Arguments...>, const IURI&, Arguments...)
    {
        for (int count = 0; count < 100; ++count)
            manager.addStreamFactory(added);
        return nullptr;
    }

    IStreamManager& manager;
    const P<IStreamFactory> added;
};

TEST(StreamManager, LetsAFactoryCallBackWhileItIsAsked)
{
    std::string log;
    CStreamManager manager;
    manager.addStreamFactory(makeObject<CallingBackFactory>(manager, makeObject<NamedFactory>("a", L"mem", log)));

    EXPECT_EQ(take(*manager.openInStream(CURI(L"mem:x"), ShareKind::read)), "a");
    EXPECT_EQ(log, "a");
}

TEST(StreamManager, OpensFilesInEveryForm)
{
    const support::ScratchFolder folder;
    const P<IURI> file = pathToURI(folder.write(L"file", "abc").c_str());
    const CURI key{L"registry:HKEY_USERS/x"};
    IStreamFactory& manager = *getStreamManager();

    const auto check = [&](auto open, bool reads, bool writes, auto... arguments) {
        const auto stream = (manager.*open)(*file, ShareKind::none, arguments...);
        EXPECT_EQ(stream->getSize(), 3);
        EXPECT_EQ(dynamicCast<IInStream>(stream) != nullptr, reads);
        EXPECT_EQ(dynamicCast<IOutStream>(stream) != nullptr, writes);
        EXPECT_TRUE(dynamicCast<ISeekableStream>(stream));
        EXPECT_THROW((manager.*open)(key, ShareKind::none, arguments...), CFileNotFoundError);
    };
    check(&IStreamFactory::openInStream, true, false);
    check(&IStreamFactory::openResetableInStream, true, false);
    check(&IStreamFactory::openSeekableInStream, true, false);
    check(&IStreamFactory::openOutStream, false, true, CreationKind::openExisting, false);
    check(&IStreamFactory::openResetableOutStream, false, true, CreationKind::openExisting, false);
    check(&IStreamFactory::openSeekableOutStream, false, true, CreationKind::openExisting, false);
    check(&IStreamFactory::openIOStream, true, true, CreationKind::openExisting, false);
    check(&IStreamFactory::openResetableIOStream, true, true, CreationKind::openExisting, false);
    check(&IStreamFactory::openSeekableIOStream, true, true, CreationKind::openExisting, false);

    EXPECT_EQ(take(*openInStream(*createURI(nullString, file->getPath()), ShareKind::read)), "abc");
    EXPECT_FALSE(manager.tryOpenInStream(key, ShareKind::read));
    EXPECT_THROW(manager.tryOpenInStream(CURI(file->toString() + L"x"), ShareKind::read), CFileNotFoundError);
}

} // namespace
} // namespace lumo
