#pragma once
// Windows-1250 bytes <-> Unicode, lossless for all 256 byte values: the five byte values that
// Windows-1250 leaves unassigned (0x81 0x83 0x88 0x90 0x98) map to the C1 control code points
// of the same value. A Unicode character outside this table has no byte: callers decide what to
// do (the windows show and hold it as "?", the command-line companion reports an error).

#include <optional>
#include <string>
#include <string_view>

char32_t cp1250ToUnicode(unsigned char byte);
std::optional<unsigned char> unicodeToCp1250(char32_t codePoint);

std::string cp1250ToUtf8(std::string_view bytes);

// UTF-8 -> Windows-1250 (through Utf8Decoder). On the first character that has no byte (or malformed UTF-8) it
// returns nullopt and sets *badOffset to that character's byte offset in `utf8`.
std::optional<std::string> utf8ToCp1250(std::string_view utf8, std::size_t* badOffset = nullptr);
