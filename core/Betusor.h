#pragma once
// The two alphabet rings and the process-wide switches that choose the ring and the key shift.
// Ring positions count from 1; a byte outside the ring has position 0, and position 0 read back
// stands for the last letter.
//
// A ring is a value (Ring) that the transform and the analysis are handed. The switches are the
// main window's state; the operations below read them at the moment they run, and the window passes
// them on to the transform as values (CipherSettings::fromSwitches, Vigenere.h).

#include <array>
#include <cstdint>
#include <string_view>

// Windows-1250 bytes: capitals, then small letters, accented vowels after their base vowel.
extern const std::string_view MagyarBetusor; // 70 letters
extern const std::string_view AngolBetusor;  // 52 letters

class Ring {
public:
    static const Ring& hungarian();
    static const Ring& english();

    std::string_view letters() const { return m_letters; }
    int32_t size() const { return static_cast<int32_t>(m_letters.size()); }
    // Letters of each case: the ring holds all capitals, then the same letters small.
    int32_t lettersPerCase() const { return size() / 2; }
    // The 1-based position of c; 0 when c is not in the ring.
    int32_t position(char c) const { return m_positions[static_cast<unsigned char>(c)]; }
    bool contains(char c) const { return position(c) > 0; }
    // The letter at p, 0 <= p <= size(), position 0 standing for the last letter.
    // Throws std::out_of_range outside that range.
    char letterAt(int32_t p) const;

    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

private:
    explicit Ring(std::string_view letters);

    std::string_view m_letters;
    std::array<uint8_t, 256> m_positions{};
};

// True: the Hungarian ring is in force; false: the English ring. Written by the main window.
extern bool MagyarABC;
// True: a key character shifts by its position minus one; false: by its position.
extern bool Nullatol;

// The ring in force: the Hungarian one while MagyarABC is true.
const Ring& AktivBetusor();

int32_t BetuSorszam(char c);
bool BetusorbanVan(char c);
char SorszamBetu(int32_t p); // 0 <= p <= BetusorHossz()
int32_t BetusorHossz();
