#pragma once
// Windows-1250 letters and keys as the explanations quote them, in UTF-8.

#include <string>
#include <string_view>

// One Windows-1250 character as UTF-8.
std::string letterText(char letter);
// Windows-1250 text as UTF-8.
std::string utf8Text(std::string_view cp1250);
// Quoted the Hungarian way: „x”.
std::string quoted(std::string_view utf8);
