#include "io/stores/CXmlStoreFile.h"

#include "io/stores/StoreSupport.h"
#include "io/stores/XmlText.h"
#include "io/uri/IPathes.h"

#include <algorithm>
#include <utility>

namespace lumo {
namespace {

void ensureRoot(TiXmlDocument& document)
{
    if (!document.RootElement())
        document.LinkEndChild(new TiXmlElement{"valuestore"});
}

bool liesWithin(const TiXmlNode* node, const TiXmlNode& ancestor)
{
    while (node && node != &ancestor)
        node = node->Parent();
    return node != nullptr;
}

} // namespace

CXmlStoreFile::CXmlStoreFile(const IURI& uri, OpenMode mode, P<IStreamFactory> files)
    : uri(uri.clone()), mode(mode), files(std::move(files))
{
    ensureRoot(*document);
    reload();
}

void CXmlStoreFile::remove(TiXmlElement& element)
{
    std::ranges::replace_if(
        handles, [&](const TiXmlElement* held) { return liesWithin(held, element); }, nullptr);
    element.Parent()->RemoveChild(&element);
}

void CXmlStoreFile::flush() const
{
    if (modified && mode != OpenMode::read && !uri->isEmpty())
        replaceFile(*uri, printDocument(getRoot()), *files);
}

void CXmlStoreFile::reload()
{
    if (uri->isEmpty() || !getPathes()->exists(*uri))
        return;
    // Sharing the right to delete, which a save's rename takes: else this read fails while a save renames its new file
    // into place, and on Windows a save could not replace the file while this read has it open (Wine refuses that
    // whatever is shared).
    std::unique_ptr<TiXmlDocument> fresh = parseDocument(*files->openInStream(*uri, ShareKind::readWrite));
    ensureRoot(*fresh);
    std::ranges::fill(handles, nullptr);
    document = std::move(fresh);
}

} // namespace lumo
