#include "foundation/errors/CException.h"

#include "foundation/memory/IMemoryBlock.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/object/Cast.h"
#include "foundation/sync/CThreadLocalStorage.h"
#include "foundation/text/StringConversion.h"

namespace lumo {
namespace {

const char* narrowData(const String& text)
{
    return reinterpret_cast<const char*>(text->getData());
}

/// Copies terminated text into the calling thread's block, which its next call reuses.
const char* keepForThread(const String& text)
{
    IThreadLocalStorage& slot = *getThreadLocalStorage();
    P<IMemoryBlock> block = dynamicCast<IMemoryBlock>(slot.getObject());
    if (!block) {
        block = createMemoryBlock(0);
        slot.setObject(block.get());
    }
    block->assign(text->getData(), text->getByteLength() + 1);
    return reinterpret_cast<const char*>(block->getConstData());
}

} // namespace

CException::CException(String description, String title) : title(title), description(description) {}

const char* CException::what() const noexcept
try {
    const String text = toCPString(description);
    if (text.get() == description.get())
        return narrowData(description);
    if (!CGlobalObjFactory::isDestroyed())
        return keepForThread(text);

    lastWords = text;
    return narrowData(lastWords);
} catch (...) {
    return "";
}

} // namespace lumo
