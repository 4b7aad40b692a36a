#pragma once
// The implementations behind KeyedTransform::apply and applyCrLfLines: the portable table-driven
// loops, and 64-byte wide AVX-512 VBMI/VBMI2 ones chosen at run time where the CPU offers them (the
// build targets plain x86-64).
// Both give the same bytes; the choice can be changed to compare them or to measure one of them.

#include <cstddef>

enum class TransformPath { Scalar, Avx512Vbmi };

// True when this CPU (and this build) can run the path.
bool transformPathSupported(TransformPath path);
// The path KeyedTransform::apply takes: the fastest supported one unless set otherwise.
TransformPath activeTransformPath();
// Throws std::invalid_argument for a path this CPU cannot run.
void setActiveTransformPath(TransformPath path);

// The vector path over whole texts. `ringVectors`: 256 bytes, the ring position minus one of every
// byte value (0xFF outside the ring), then the ring's letters padded to 128 bytes; `ringSize` is n.
// `steps`: per key position, repeated to `period` + 64 entries, how many places a letter moves
// forward (0 to n - 1). `keyIndex` (below `period`, which is at least 64) is advanced. out may equal in.
void applyAvx512Vbmi(const unsigned char* ringVectors, unsigned ringSize, const unsigned char* steps,
                     std::size_t period, std::size_t& keyIndex, const char* in, char* out, std::size_t size);
// The vector path of KeyedTransform::applyCrLfLines, with the same arguments as applyAvx512Vbmi.
std::size_t applyCrLfLinesAvx512Vbmi(const unsigned char* ringVectors, unsigned ringSize, const unsigned char* steps,
                                     std::size_t period, std::size_t& keyIndex, const char* in, char* out,
                                     std::size_t size, std::size_t& pairs);
