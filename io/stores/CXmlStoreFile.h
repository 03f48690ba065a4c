#pragma once

#include "foundation/io/IURI.h"
#include "foundation/object/CObject.h"
#include "io/stores/IValueStore.h"
#include "io/streams/IStreamFactory.h"

#include <tinyxml.h>

#include <list>
#include <memory>

namespace lumo {

/// The document that an XML store shares with its sub-stores, and the file that it comes from.
class CXmlStoreFile final : public CObject {
public:
    /// Points to an element until the document loses that element. It must not outlive the file.
    class ElementHandle {
    public:
        ElementHandle(CXmlStoreFile& file, TiXmlElement& element)
            : handles(file.handles), entry(handles.insert(handles.end(), &element))
        {}
        ElementHandle(const ElementHandle&) = delete;
        ~ElementHandle() { handles.erase(entry); }

        /// Null once the element is gone.
        TiXmlElement* get() const { return *entry; }

    private:
        std::list<TiXmlElement*>& handles;
        const std::list<TiXmlElement*>::iterator entry;
    };

    /// Reads the file if there is one, through streams from `files`. An empty URI gives a document that lives in memory
    /// alone.
    CXmlStoreFile(const IURI& uri, OpenMode mode, P<IStreamFactory> files);

    TiXmlElement& getRoot() const { return *document->RootElement(); }

    /// Deletes an element below the root, with all that it holds.
    void remove(TiXmlElement& element);

    void markModified() { modified = true; }

    /// Once the document has been changed, every flush writes it; never if it was opened for reading alone.
    void flush() const;

    /// The document stays when the file is missing or cannot be read.
    void reload();

private:
    const P<IURI> uri;
    const OpenMode mode;
    const P<IStreamFactory> files;
    std::unique_ptr<TiXmlDocument> document = std::make_unique<TiXmlDocument>();
    std::list<TiXmlElement*> handles;
    bool modified = false;
};

} // namespace lumo
