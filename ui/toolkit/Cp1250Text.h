#pragma once
// Windows-1250 bytes <-> Qt's Unicode text at the widget edge. Every byte has a character, so text
// shown from bytes always comes back as the same bytes; a character that Windows-1250 cannot hold
// (typed, pasted or from the file system) becomes "?".

#include <QString>
#include <string>
#include <string_view>

QString cp1250ToQString(std::string_view bytes);
std::string qStringToCp1250(QStringView text);

// The text with every character that has no Windows-1250 byte replaced by "?" (a surrogate pair
// is one character and becomes one "?").
QString keepCp1250(QStringView text);
bool isCp1250Text(QStringView text);
