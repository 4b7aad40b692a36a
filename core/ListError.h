#pragma once
// The error of a lookup outside a list (a line list, a grid's column list), with the message the
// top-level error report shows for it: "List index (i) out of bounds".

#include <stdexcept>

class EListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

[[noreturn]] void ThrowListIndexError(int index);
