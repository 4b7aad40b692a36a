#include "core/Betusor.h"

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

namespace {
std::string_view aktivBetusor() {
    return MagyarABC ? MagyarBetusor : AngolBetusor;
}
} // namespace

int32_t BetuSorszam(char c) {
    const std::string_view ring = aktivBetusor();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (ring[i] == c) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return 0;
}

bool BetusorbanVan(char c) {
    return BetuSorszam(c) > 0;
}

char SorszamBetu(int32_t p) {
    const std::string_view ring = aktivBetusor();
    if (p == 0) {
        p = static_cast<int32_t>(ring.size());
    }
    // at() so that a position outside 0..n is an error rather than a read past the ring.
    return ring.at(static_cast<std::size_t>(p - 1));
}

int32_t BetusorHossz() {
    return static_cast<int32_t>(aktivBetusor().size());
}
