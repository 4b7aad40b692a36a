// The Vigenère transform for any text, any key of 1 to 300 bytes, both rings and both shift rules.
//
// Input layout: byte 0 the switches (bit 0 MagyarABC, bit 1 Nullatol, bits 2-7 steer the piece
// sizes), bytes 1-2 the key length (1 + value mod 300), then the key, then the text.
//
// Properties: the stream transform, on the path the program takes (the vector code where the
// processor has it), equals the one-byte step BetuKodol at every byte, whatever pieces it is applied
// in and also in place, and equals the table loop, also over CR LF lines; decoding the encoding
// gives the text back; the line-list transform runs the key on across lines and is undone by its
// decoding.

#include "core/Betusor.h"
#include "core/MemoryLines.h"
#include "core/TextFile.h"
#include "core/Vigenere.h"
#include "core/VigenereSimd.h"
#include "fuzz/targets/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The stream transform applied in pieces of 1 to 130 bytes (more than one unrolled step), steered by
// `steer`, into a separate buffer.
std::string applyInPieces(KeyedTransform& transform, std::string_view text, unsigned steer) {
    std::string out(text.size(), '\0');
    uint32_t state = steer * 2654435761u + 1;
    for (std::size_t at = 0; at < text.size();) {
        state = state * 1664525u + 1013904223u;
        const std::size_t piece = std::min<std::size_t>(1 + (state >> 16) % 130, text.size() - at);
        transform.apply(text.data() + at, out.data() + at, piece);
        at += piece;
    }
    return out;
}

// The CR LF form in the same pieces (never splitting a pair), each lone break passed on as the
// companion does; `pairs` counts the pairs.
std::string crLfInPieces(KeyedTransform& transform, std::string_view text, unsigned steer, std::size_t& pairs) {
    std::string out(text.size(), '\0');
    uint32_t state = steer * 2654435761u + 1;
    for (std::size_t at = 0; at < text.size();) {
        state = state * 1664525u + 1013904223u;
        std::size_t piece = std::min<std::size_t>(1 + (state >> 16) % 130, text.size() - at);
        if (text[at + piece - 1] == '\r' && at + piece < text.size() && text[at + piece] == '\n') {
            ++piece;
        }
        const std::size_t end = at + piece;
        while (at < end) {
            at += transform.applyCrLfLines(text.data() + at, out.data() + at, end - at, pairs);
            if (at < end) {
                out[at] = text[at];
                ++at;
            }
        }
    }
    return out;
}

std::string allLines(const LineList& lines, std::string_view separator) {
    std::string out;
    for (int i = 0; i < lines.count(); ++i) {
        out += lines.line(i);
        out += separator;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    MagyarABC = (data[0] & 1) != 0;
    Nullatol = (data[0] & 2) != 0;
    const unsigned steer = data[0] >> 2;
    const std::size_t keyLength = 1 + (static_cast<std::size_t>(data[1]) << 8 | data[2]) % 300;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    if (rest.size() < keyLength) {
        return 0;
    }
    const std::string_view key = rest.substr(0, keyLength);
    const std::string_view text = rest.substr(keyLength);

    static const TransformPath programPath = activeTransformPath();
    KeyedTransform encoder(CipherSettings::fromSwitches(), key, +1);
    const std::string encoded = applyInPieces(encoder, text, steer);
    std::size_t pairs = 0;
    KeyedTransform lineEncoder(CipherSettings::fromSwitches(), key, +1);
    const std::string linesEncoded = crLfInPieces(lineEncoder, text, steer, pairs);

    // The table loop gives the same bytes.
    setActiveTransformPath(TransformPath{});
    KeyedTransform tableEncoder(CipherSettings::fromSwitches(), key, +1);
    FUZZ_CHECK(applyInPieces(tableEncoder, text, steer + 1) == encoded);
    std::size_t tablePairs = 0;
    KeyedTransform tableLineEncoder(CipherSettings::fromSwitches(), key, +1);
    FUZZ_CHECK(crLfInPieces(tableLineEncoder, text, steer + 1, tablePairs) == linesEncoded);
    FUZZ_CHECK(tablePairs == pairs);
    setActiveTransformPath(programPath);

    for (std::size_t i = 0; i < text.size(); ++i) {
        FUZZ_CHECK(encoded[i] == BetuKodol(text[i], key[i % key.size()], +1));
        FUZZ_CHECK(BetuKodol(encoded[i], key[i % key.size()], -1) == text[i]);
        FUZZ_CHECK(BetusorbanVan(encoded[i]) == BetusorbanVan(text[i]));
    }

    KeyedTransform decoder(CipherSettings::fromSwitches(), key, -1);
    std::string decoded = encoded;
    decoder.apply(decoded.data(), decoded.data(), decoded.size());
    FUZZ_CHECK(decoded == text);

    // The windows' transform over line lists: line breaks use no key character.
    const MemoryLines input(text);
    MemoryLines output;
    SzovegKodol(input, key, +1, output, CipherSettings::fromSwitches());
    FUZZ_CHECK(output.count() == input.count());
    const std::string inputJoined = allLines(input, "");
    KeyedTransform joinedEncoder(CipherSettings::fromSwitches(), key, +1);
    std::string joinedEncoded = inputJoined;
    joinedEncoder.apply(joinedEncoded.data(), joinedEncoded.data(), joinedEncoded.size());
    FUZZ_CHECK(allLines(output, "") == joinedEncoded);

    MemoryLines back;
    SzovegKodol(output, key, -1, back, CipherSettings::fromSwitches());
    FUZZ_CHECK(allLines(back, "\r\n") == allLines(input, "\r\n"));
    return 0;
}
