#pragma once
// The lines of a line list, for comparing them at once.

#include "core/LineList.h"

#include <string>
#include <vector>

inline std::vector<std::string> linesOf(const LineList& lines) {
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(lines.count()));
    for (int i = 0; i < lines.count(); ++i)
        result.push_back(lines.line(i));
    return result;
}
