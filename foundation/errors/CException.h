#pragma once

#include "foundation/object/CObject.h"
#include "foundation/text/String.h"

#include <exception>

namespace lumo {

/// The root of every error of the libraries. Errors are thrown by value and never change once built.
class CException : public std::exception, public CObject {
public:
    /// Keeps both texts as they are, null ones too.
    explicit CException(String description, String title = nullString);

    /// The description in the process code page. Valid while the error lives, until this thread's next `what`.
    const char* what() const noexcept override;

    virtual String getTitle() const { return title; }
    virtual String getDescription() const { return description; }

    /// A heap copy of the same class, for keeping an error beyond its handler.
    virtual P<CException> clone() const { return makeObject<CException>(*this); }

protected:
    String title;
    String description;

private:
    /// Holds the text of `what` while the library unloads, when threads no longer have storage of their own.
    mutable String lastWords;
};

} // namespace lumo
