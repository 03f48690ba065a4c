/*
 * Builds URIs for folders and their entries and tests their names.
 */
#include "filesystem/FolderURI.h"

#include "io/uri/CURI.h"

namespace lumo {

P<IURI> toFolderForm(const IURI& folder)
{
    if (folder.isFolder() || folder.getPath().isEmpty())
        return folder.clone();
    return makeObject<CURI>(folder.getScheme(), folder.getPath() + L"/", folder.getHost(), folder.getPortString(),
                            folder.getUserInfo(), folder.getQuery(), folder.getFragment());
}

P<IURI> createEntryURI(const IURI& folder, const String& name)
{
    // Needs the folder form: resolved against "/a/b", the name "c" would give "/a/c" instead of
    // "/a/b/c".
    return makeObject<CURI>(*toFolderForm(folder), *createURI(nullString, name));
}

String getRootlessPath(const IURI& uri)
{
    const String path = uri.getPath();
    return path.startsWith(L"/") ? path.substring(1) : path;
}

bool isDotName(const String& name)
{
    return name.trim(L". "_s).isEmpty();
}

} // namespace lumo
