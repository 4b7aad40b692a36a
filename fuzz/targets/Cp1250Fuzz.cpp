// Windows-1250 <-> UTF-8 for arbitrary bytes, read both as Windows-1250 text and as would-be UTF-8.
//
// Properties: any bytes survive Windows-1250 -> UTF-8 -> Windows-1250 unchanged; the UTF-8 -> Windows-1250
// conversion never crashes, gives back exactly its input when re-encoded, and on failure points at
// an offset before which everything converts; the companion's piecewise decoder agrees with the
// whole-text conversion wherever the pieces are cut.

#include "core/Cp1250.h"
#include "core/Utf8Decoder.h"
#include "fuzz/targets/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = cp1250ToUtf8(bytes);
    const std::optional<std::string> back = utf8ToCp1250(utf8);
    FUZZ_CHECK(back.has_value() && *back == bytes);

    std::size_t bad = SIZE_MAX;
    const std::optional<std::string> converted = utf8ToCp1250(bytes, &bad);
    std::string expected; // what the piecewise decoder must produce before it stops, if it stops
    if (converted) {
        FUZZ_CHECK(cp1250ToUtf8(*converted) == bytes);
        expected = *converted;
    } else {
        FUZZ_CHECK(bad < size);
        const std::optional<std::string> before = utf8ToCp1250(bytes.substr(0, bad));
        FUZZ_CHECK(before.has_value());
        FUZZ_CHECK(cp1250ToUtf8(*before) == bytes.substr(0, bad));
        expected = *before;
    }

    // Pieces of 1 to 5 bytes, so characters are split at every possible place.
    Utf8Decoder decoder;
    std::string decoded;
    std::string piece;
    bool ok = true;
    uint32_t state = static_cast<uint32_t>(size) * 2654435761u;
    for (std::size_t at = 0; ok;) {
        state = state * 1664525u + 1013904223u;
        const std::size_t length = std::min<std::size_t>(1 + (state >> 16) % 5, size - at);
        const bool last = at + length == size;
        ok = decoder.decode(bytes.substr(at, length), last, piece);
        decoded += piece;
        at += length;
        if (last) {
            break;
        }
    }
    FUZZ_CHECK(ok == converted.has_value());
    FUZZ_CHECK(decoded == expected);
    return 0;
}
