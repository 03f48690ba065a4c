#pragma once

#include "foundation/text/String.h"

#include <cstdint>

namespace lumo {

/// A text, whole or line by line. A line ends at any run of CR and LF, so blank lines vanish; such a run at the very
/// start gives one null line.
class ITextFileReader : public virtual IBase {
public:
    virtual bool hasMoreLines() const = 0;
    /// Back to the first line.
    virtual void reset() = 0;
    /// Raises `CException` when none is left.
    virtual String readLine() = 0;
    /// The lines that are left, with a line feed between them.
    virtual String readAllLines() = 0;
    /// Of the whole text, however much has been read.
    virtual int32_t countLines() const = 0;
    /// Without its byte-order mark.
    virtual String getText() const = 0;
};

} // namespace lumo
