/*
 * Supplies the default copy, whose error makes the manager use streams instead.
 */
#include "filesystem/IFileSystem.h"

#include "foundation/errors/ObjectErrors.h"

namespace lumo {

void IFileSystem::copyFile(const IURI&, const IURI&, bool, ICopyProgressListener*)
{
    throw CMethodNotImplementedError(L"IFileSystem::copyFile"_s);
}

} // namespace lumo
