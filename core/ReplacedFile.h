#pragma once
// Saving so that a failure never damages the file saved over: the bytes go to a hidden temporary
// file beside the target, which takes the target's place only when everything was written. The
// window's save and the command-line companion's output both write this way.

#include <string>
#include <string_view>

class ReplacedFile {
public:
    // Prepares the save of `fileName` (the name as the user gave it, for messages). A symbolic link
    // is followed, so the link stays; a target that is no regular file (a device, a pipe) cannot be
    // replaced and is written in place. A new file gets the umask's bits; a replaced one keeps its
    // mode bits and, where we may, its owner.
    // Throws FileError "Unable to create file "<name>"" for a folder, a file we may not write, or a
    // place where no file can be created.
    explicit ReplacedFile(const std::string& fileName);
    ~ReplacedFile(); // an uncommitted temporary file is removed
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    // Throws FileError "Unable to write file "<name>"".
    void write(std::string_view bytes);
    // Puts the written file in the target's place; with `durable`, flushed to the disk first and the
    // rename made durable too. Throws FileError "Unable to write file "<name>"".
    void commit(bool durable);

    // The temporary file's path while there is one ("" when writing in place or once committed).
    const std::string& tempPath() const { return m_tempPath; }

private:
    [[noreturn]] void fail(const char* what) const;

    std::string m_fileName; // as given, for messages
    std::string m_target;   // the file replaced at the end
    std::string m_tempPath;
    int m_fd = -1;
};
