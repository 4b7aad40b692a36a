#pragma once
// The fuzz targets' assertion: a property that does not hold prints where and aborts, which
// libFuzzer and the replay runner both report as a failure, with the input that caused it.
// Unlike assert() it stays on in every build type.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)
