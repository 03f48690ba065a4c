#pragma once

#include "foundation/io/IURI.h"

#include <string>

namespace lumo {

/// Keeps the item that a transfer is about to overwrite on a disk: renames it aside, and puts it back unless the
/// transfer commits. It does nothing when no item of the purpose's kind is there, or the URI is not a disk's.
class Replacement {
public:
    /// What an unfinished copy has written is deleted to make room again. What a move has brought never is.
    enum class Purpose { copyFile, copyFolder, moveFile, moveFolder };

    Replacement(const IURI& destination, Purpose purpose);
    Replacement(const Replacement&) = delete;
    ~Replacement();

    /// Deletes the old item for good. What cannot be deleted stays aside: the transfer has succeeded all the same.
    void commit();

private:
    bool isForFolder() const { return purpose == Purpose::copyFolder || purpose == Purpose::moveFolder; }
    bool isReplaceable() const;
    void tryToRemove(const std::wstring& item) const noexcept;

    const Purpose purpose;
    const std::wstring path;
    std::wstring aside; ///< Empty while nothing has been set aside.
};

} // namespace lumo
