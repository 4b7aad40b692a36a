#include "core/Betusor.h"

#include <stdexcept>
#include <string>

// Windows-1250 codes of the accented letters: Á C1, É C9, Í CD, Ó D3, Ö D6, Ő D5, Ú DA, Ü DC, Ű DB;
// each small letter is its capital plus 0x20. The order is alphabetical, not by code.
extern const std::string_view MagyarBetusor = "A\xC1"
                                              "BCDE\xC9"
                                              "FGHI\xCD"
                                              "JKLMNO\xD3\xD6\xD5"
                                              "PQRSTU\xDA\xDC\xDB"
                                              "VWXYZ"
                                              "a\xE1"
                                              "bcde\xE9"
                                              "fghi\xED"
                                              "jklmno\xF3\xF6\xF5"
                                              "pqrstu\xFA\xFC\xFB"
                                              "vwxyz";
extern const std::string_view AngolBetusor = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool MagyarABC = false;
bool Nullatol = false;

Ring::Ring(std::string_view letters) : m_letters(letters) {
    // No byte occurs twice in a ring, so the table holds the first (the only) occurrence.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        m_positions[static_cast<unsigned char>(letters[i])] = static_cast<uint8_t>(i + 1);
    }
}

const Ring& Ring::hungarian() {
    static const Ring ring(MagyarBetusor);
    return ring;
}

const Ring& Ring::english() {
    static const Ring ring(AngolBetusor);
    return ring;
}

char Ring::letterAt(int32_t p) const {
    if (p < 0 || p > size()) {
        throw std::out_of_range("Ring position " + std::to_string(p) + " is outside 0.." + std::to_string(size()));
    }
    return m_letters[static_cast<std::size_t>((p == 0 ? size() : p) - 1)];
}

const Ring& AktivBetusor() {
    return MagyarABC ? Ring::hungarian() : Ring::english();
}

int32_t BetuSorszam(char c) {
    return AktivBetusor().position(c);
}

bool BetusorbanVan(char c) {
    return BetuSorszam(c) > 0;
}

char SorszamBetu(int32_t p) {
    return AktivBetusor().letterAt(p);
}

int32_t BetusorHossz() {
    return AktivBetusor().size();
}
