#pragma once
// Where a line of Windows-1250 text may wrap, decided as the toolkit's text layout decides it: the
// Unicode line breaking rules (UAX #14, Unicode 14, AI read as AL) with the toolkit's own handling of
// number sequences, which also joins numbers that only spaces part. Lets a hard line be wrapped without
// laying it out; the wrap itself is WordWrap's.

#include <cstdint>
#include <span>

// Whether these rules know the byte's character: every printable one does. Controls, the soft hyphen
// and the unassigned bytes are left to the toolkit, which treats them apart.
bool hasLineBreakClass(unsigned char byte);

// Sets breaks[i] to 1 where the line may wrap before its byte i (0 < i < size), to 0 elsewhere, for
// size + 1 entries; breaks[size] is 1. Every byte of the line must have a class.
void findLineBreaks(std::span<const unsigned char> line, std::uint8_t* breaks);
