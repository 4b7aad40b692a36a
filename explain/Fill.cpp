#include "explain/Fill.h"

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> texts) {
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto place = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && place < texts.size()) {
            result += *(texts.begin() + place);
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}
