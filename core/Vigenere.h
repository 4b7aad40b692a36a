#pragma once
// The Vigenère transform over the ring in force. Every byte of the text uses up one key
// character; line breaks use none, and the key runs on across lines.

#include "core/LineList.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

// A transform that cannot run (an empty key, a direction other than +1 or -1).
class TransformError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One byte: c moved along the ring by the shift of key byte k, forward for Irany = +1,
// backward for -1; bytes outside the ring come back unchanged. Throws TransformError for any other Irany.
char BetuKodol(char c, char k, int Irany);

// Clears `output` and appends the transform of each line of `input`, in order.
// Throws TransformError, before touching `output`, for an empty key or an Irany other than +1 or -1.
void SzovegKodol(const LineList& input, std::string_view key, int Irany, LineList& output);

// The table-driven transform of a byte stream with the key running on across calls.
// Reads the switches once, when constructed. Throws TransformError for an empty key or a bad Irany.
class KeyedTransform {
public:
    KeyedTransform(std::string_view key, int Irany);
    // out may equal in.
    void apply(const char* in, char* out, std::size_t size);
    // For a text whose line breaks are CR LF pairs: the lines are transformed as apply would
    // transform them one after another, and each pair passes unchanged, using no key character.
    // Stops before the first CR or LF that is not half of a pair inside [in, in + size) (so also
    // before a CR that ends it) and returns the number of bytes done; `pairs` grows by the pairs
    // among them. out may equal in.
    std::size_t applyCrLfLines(const char* in, char* out, std::size_t size, std::size_t& pairs);

private:
    std::vector<std::array<unsigned char, 256>> m_tables; // one per distinct key shift
    static constexpr std::size_t kBlock = 64;             // bytes transformed per unrolled step
    std::vector<const unsigned char*> m_tableOfKeyPos;    // key position -> its table, key repeated
    std::size_t m_period = 0;                             // a multiple of the key length, >= kBlock
    std::size_t m_keyIndex = 0;
    // The vector path's form of the same: places moved forward per key position (repeated like the
    // tables), and the ring as positions by byte value followed by its letters.
    std::vector<unsigned char> m_stepOfKeyPos;
    std::array<unsigned char, 384> m_ringVectors{};
    unsigned m_ringSize = 0;
};
