#pragma once
// The plain-text file format: Windows-1250 bytes, CR LF line breaks, no byte-order mark.

#include "core/FileIo.h"
#include "core/LineList.h"

#include <string>
#include <string_view>
#include <vector>

// The file's bytes up to its first byte 0.
// Throws FileError "Unable to open file "<name>"" when it cannot be opened,
// and "Unable to read file "<name>"" when reading fails part-way.
std::string loadTextFile(const std::string& fileName);

// Replaces the file with `bytes`, flushed to the disk, keeping its permission bits. Written beside it
// and renamed over it, so that a failure leaves the old file intact, where the folder takes the new
// file and the file has no other name or owner to keep; written in place otherwise (ReplacedFile).
// Throws FileError "Unable to create file "<name>"" or "Unable to write file "<name>"".
void saveTextFile(const std::string& fileName, std::string_view bytes);

// The hard lines of a text: CR LF, a lone CR and a lone LF each end a line;
// one empty last line (after a final break) is dropped. The views point into `text`.
std::vector<std::string_view> splitHardLines(std::string_view text);

// Line-list load and save: the whole text replaced / written, as above.
void loadLines(LineList& lines, const std::string& fileName);
void saveLines(const LineList& lines, const std::string& fileName);
