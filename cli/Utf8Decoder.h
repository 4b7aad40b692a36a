#pragma once
// UTF-8 arriving in pieces -> Windows-1250, a character split between two pieces held over.

#include <string>
#include <string_view>

class Utf8Decoder {
public:
    // Replaces `out` with the Windows-1250 bytes of the characters that `piece` completes. With
    // `last`, the piece ends the text and an unfinished character is malformed. Returns false at
    // the first malformed or unmappable character; `out` then holds the characters before it.
    bool decode(std::string_view piece, bool last, std::string& out);

private:
    std::string m_held; // the start of a character the piece ended in
};
