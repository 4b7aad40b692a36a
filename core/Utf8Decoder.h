#pragma once
// UTF-8, whole or arriving in pieces -> Windows-1250, for the windows and the companion alike.
// glibc's iconv decodes the UTF-8 (rejecting overlong forms and surrogates, and reporting where a
// character was cut short); the code points then go through the project's Windows-1250 table, which
// also turns away values beyond Unicode, as glibc's own CP1250 leaves the five unassigned bytes
// (0x81 0x83 0x88 0x90 0x98) without a character and the windows keep them.

#include <iconv.h>

#include <string>
#include <string_view>
#include <vector>

class Utf8Decoder {
public:
    Utf8Decoder();
    ~Utf8Decoder();
    Utf8Decoder(const Utf8Decoder&) = delete;
    Utf8Decoder& operator=(const Utf8Decoder&) = delete;

    // Replaces `out` with the Windows-1250 bytes of the characters that `piece` completes. With
    // `last`, the piece ends the text and an unfinished character is malformed. Returns false at
    // the first malformed or unmappable character; `out` then holds the characters before it.
    bool decode(std::string_view piece, bool last, std::string& out);

private:
    iconv_t m_toCodePoints;
    std::string m_held;                 // the start of a character the last piece ended in
    std::string m_joined;               // m_held and the next piece, when there is a held start
    std::vector<char32_t> m_codePoints; // reused across pieces
};
