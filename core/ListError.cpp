#include "core/ListError.h"

#include <string>

void ThrowListIndexError(int index) {
    throw EListError("List index (" + std::to_string(index) + ") out of bounds");
}
