#pragma once
// Saving over a file. Where it can, the save writes a hidden temporary file beside the target, which
// takes the target's place only when everything was written, so a failed save leaves the old file
// intact. Where a rename would lose more than the old contents (the file's other names, its owner),
// or the folder takes no new file, the target is written in place, as careful editors do, and a
// failure leaves it part-written. The window's save and the command-line companion's output both
// write this way.

#include "core/FileIo.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

class ReplacedFile {
public:
    enum class InPlace {
        Allowed,
        Never, // the target is being read while it is written: truncating it first would lose it
    };

    // Prepares the save of `fileName` (the name as the user gave it, for messages). A symbolic link
    // is followed, so the link stays. A new file, and a regular file with a single name whose owner
    // and group the new file can take, are written through the temporary file. In place, truncated
    // first: a file with hard links, another user's file when we cannot give the new one to them, a
    // file in a folder that takes no temporary file, and a target that is no regular file (a device,
    // a pipe). With `InPlace::Never` a regular file is always replaced through the temporary file, at
    // the cost of its links or owner. A new file gets the umask's bits; a replaced one keeps its own.
    // Throws FileError "Unable to create file "<name>"" for a folder, a file we may not write, or a
    // place where the file can be neither created nor opened for writing.
    explicit ReplacedFile(const std::string& fileName, InPlace inPlace = InPlace::Allowed);
    ~ReplacedFile(); // an uncommitted temporary file is removed
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Throws FileError "Unable to write file "<name>"".
    void write(std::string_view bytes);
    // Finishes the save: the temporary file takes the target's place, or the target written in place
    // is closed. With `durable`, a regular file is flushed to the disk first and a rename made
    // durable too. Throws FileError "Unable to write file "<name>"".
    void commit(bool durable);

    // The temporary file's path while there is one ("" when writing in place or once committed).
    const std::string& tempPath() const { return m_tempPath; }

private:
    bool openTemporary(const struct stat* old, bool ownerRequired);
    void discardTemporary();
    void openInPlace();
    [[noreturn]] void fail(FileFailure failure) const;

    std::string m_fileName; // as given, for messages
    std::string m_target;   // the file replaced or written at the end
    std::string m_tempPath;
    FileDescriptor m_fd;
    bool m_regular = false; // a regular file, which can be flushed to the disk
};
