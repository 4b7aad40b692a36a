#include "explain/Letters.h"

#include "core/Cp1250.h"

std::string letterText(char letter) {
    return cp1250ToUtf8(std::string_view(&letter, 1));
}

std::string utf8Text(std::string_view cp1250) {
    return cp1250ToUtf8(cp1250);
}

std::string quoted(std::string_view utf8) {
    return "„" + std::string(utf8) + "”";
}
