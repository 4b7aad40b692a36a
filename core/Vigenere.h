#pragma once
// The Vigenère transform. Every byte of the text uses up one key character; line breaks use none,
// and the key runs on across lines. The ring and the key-shift origin are handed in as values
// (CipherSettings); BetuKodol alone reads the switches of the main window.

#include "core/Betusor.h"
#include "core/LineList.h"
#include "core/VigenereSimd.h"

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

// What a transform depends on besides the key and the direction.
struct CipherSettings {
    const Ring* ring = &Ring::hungarian();
    bool fromZero = false; // a key character shifts by its position minus one

    // The switches MagyarABC and Nullatol as they stand.
    static CipherSettings fromSwitches();
    bool operator==(const CipherSettings&) const = default;
};

// The ring step, the one definition of the cipher: c moved along the ring by the shift of key byte
// k (its ring position, minus one from zero; 0 outside the ring), forward for Irany = +1, backward
// for -1; bytes outside the ring come back unchanged. Throws TransformError for any other Irany.
char ringStep(const CipherSettings& settings, char c, char k, int Irany);

// The ring step under the switches in force.
char BetuKodol(char c, char k, int Irany);

// Clears `output` and appends the transform of each line of `input`, in order.
// Throws TransformError, before touching `output`, for an empty key or an Irany other than +1 or -1.
void SzovegKodol(const LineList& input, std::string_view key, int Irany, LineList& output,
                 const CipherSettings& settings);

// The transform of a byte stream with the key running on across calls: each table entry is the
// ring step of that byte, and the vector path (VigenereSimd.h) reads the shifts those tables make.
// Throws TransformError for an empty key or a bad Irany.
class KeyedTransform {
public:
    KeyedTransform(const CipherSettings& settings, std::string_view key, int Irany);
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
    std::size_t m_period = 0;                             // a multiple of the key length, >= kStepLead
    std::size_t m_keyIndex = 0;
    // The vector path's form of the same (VectorKey): steps within a case and case flips per key
    // position, repeated like the tables with kStepLead more before and behind, and the ring.
    std::vector<unsigned char> m_steps;
    std::vector<unsigned char> m_flips;
    VectorRing m_vectorRing;
};
