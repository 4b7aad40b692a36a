#pragma once
// Windows-1250 bytes <-> Qt's Unicode text at the widget edge. Every byte has a character, so text
// shown from bytes always comes back as the same bytes; a character that Windows-1250 cannot hold
// (typed, pasted or from the file system) becomes "?". A text never holds the byte 0: what the user
// inserts into a text area or the key field goes through insertableText.

#include <QString>
#include <string>
#include <string_view>

QString cp1250ToQString(std::string_view bytes);
void appendCp1250(QString& text, std::string_view bytes);
std::string qStringToCp1250(QStringView text);
// Writes one byte for each of the text's units to `out`, as qStringToCp1250 converts them, and
// says whether it could: a surrogate pair is two units but one "?", so such a text gives false.
bool unitsToCp1250(QStringView text, char* out);
// One Windows-1250 character as text.
inline QString cp1250Char(char c) {
    return cp1250ToQString(std::string_view(&c, 1));
}

// The text with every character that has no Windows-1250 byte replaced by "?" (a surrogate pair
// is one character and becomes one "?").
QString keepCp1250(QStringView text);
bool isCp1250Text(QStringView text);

// Typed, pasted or dropped text as a text area or the key field takes it: NUL characters dropped
// (typing cannot give one), every other character kept as keepCp1250 keeps it.
QString insertableText(QStringView text);
