#include "foundation/errors/StringLocalizer.h"

#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/values/CValueList.h"

namespace lumo {

class CStringLocalizer final : public CObject, public virtual IStringLocalizer {
public:
    void clear() override
    {
        const MutexLock lock{mutex};
        table.clear();
    }

    void setFallback(IStringLocalizer* newFallback) override
    {
        const MutexLock lock{mutex};
        fallback = newFallback;
    }

    void setText(const String& key, const String& text) override
    {
        const MutexLock lock{mutex};
        table.setString(key, text);
    }

    String localize(const String& key, const String& defaultText) const override
    {
        const MutexLock lock{mutex};
        if (const String text = getStringOrNull(table, key); !text.isNull())
            return text;
        return fallback ? fallback->localize(key, defaultText) : defaultText;
    }

private:
    CValueList table{/*caseSensitive*/ true};
    P<IStringLocalizer> fallback;
    const P<IMutex> mutex = createMutex();
};

P<IStringLocalizer> createStringLocalizer()
{
    return makeObject<CStringLocalizer>();
}

const P<IStringLocalizer>& getStringLocalizer()
{
    return getService<IStringLocalizer, createStringLocalizer>();
}

String localize(const String& key, const String& defaultText)
{
    return CGlobalObjFactory::isDestroyed() ? defaultText : getStringLocalizer()->localize(key, defaultText);
}

} // namespace lumo
