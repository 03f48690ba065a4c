#include "io/stores/StoreSupport.h"

#include "foundation/containers/IArray.h"
#include "foundation/errors/Win32Error.h"
#include "io/streams/IStreamManager.h"

#include <winerror.h>

namespace lumo {

P<IConstEnum> enumNames(const std::vector<String>& names)
{
    const P<IConstArray> array = createConstArray();
    array->setCount(static_cast<int32_t>(names.size()));
    for (int32_t index = 0; const String& name : names)
        array->set(index++, name.get());
    return getArrayEnum(array);
}

P<IValueStore> requireSubStore(IValueStore& target, const String& name, OpenMode mode)
{
    P<IValueStore> subStore = target.getSubStore(name, mode);
    if (!subStore)
        throwWin32Error(ERROR_ACCESS_DENIED);
    return subStore;
}

P<IOutStream> replaceFile(const IURI& uri, std::string_view bytes)
{
    P<IOutStream> file = openOutStream(uri, ShareKind::none, CreationKind::createAlways, false);
    file->write(bytes.data(), static_cast<int32_t>(bytes.size()));
    return file;
}

} // namespace lumo
