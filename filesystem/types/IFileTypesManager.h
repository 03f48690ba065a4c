#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

namespace lumo {

/// A file type, or a category that gathers the extensions of several.
class IFileType : public virtual IBase {
public:
    /// Null when it has no icon.
    virtual P<IURI> getIconURI() const = 0;
    virtual String getName() const = 0;
    /// Strings, each with its dot.
    virtual P<IEnum> getExtensions() const = 0;
};

class IWin32FileType : public virtual IFileType {
public:
    virtual bool isCategory() const = 0;
    /// A value of Windows' PERCEIVED; "unspecified" unless the enumeration has learnt one.
    virtual int32_t getPerceivedType() const = 0;
};

class IFileTypeVisitor : public virtual IBase {
public:
    /// False stops the enumeration.
    virtual bool visitFileType(IFileType& type, int32_t cookie) = 0;
};

/// The file types of this Windows installation. Any thread may call it.
class IFileTypesManager : public virtual IBase {
public:
    /// Visits every registered extension's type, then the categories that have members. False when the visitor, which
    /// may be null, stopped it. The first enumeration that runs to its end settles the list for good.
    virtual bool enumFileTypes(IFileTypeVisitor* visitor, int32_t cookie) = 0;

    /// The extension includes its dot, and its case is ignored. Null when the shell does not know it.
    virtual P<IFileType> getFileTypeForExtension(const String& extension) = 0;

    /// As by extension, but each folder, program and link has a type of its own.
    virtual P<IFileType> getFileTypeForURI(const IURI& uri) = 0;
};

const P<IFileTypesManager>& getFileTypesManager();

} // namespace lumo
