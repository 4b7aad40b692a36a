#pragma once
// Pages of a large buffer mapped in one call before it is filled, instead of one fault at a time as
// it is written: on a virtual machine a 20 MB buffer takes about 50 ms of faults, and one call about
// 1 ms. Small buffers, and systems without the call, are left as they are.

#include <cstddef>

void mapPagesAhead(void* data, std::size_t bytes);
