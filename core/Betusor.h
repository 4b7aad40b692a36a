#pragma once
// The two alphabet rings and the process-wide switches that choose the ring and the key shift.
// Ring positions count from 1; a byte outside the ring has position 0, and position 0 read back
// stands for the last letter.

#include <cstdint>
#include <string_view>

// Windows-1250 bytes: capitals, then small letters, accented vowels after their base vowel.
extern const std::string_view MagyarBetusor; // 70 letters
extern const std::string_view AngolBetusor;  // 52 letters

// True: the Hungarian ring is in force; false: the English ring. Written by the main window.
extern bool MagyarABC;
// True: a key character shifts by its position minus one; false: by its position.
extern bool Nullatol;

int32_t BetuSorszam(char c);
bool BetusorbanVan(char c);
char SorszamBetu(int32_t p); // 0 <= p <= BetusorHossz()
int32_t BetusorHossz();
