#pragma once
// The ways KeyedTransform::apply and applyCrLfLines can run: the portable table loop, and one
// vector implementation written once on Google Highway and compiled for each instruction set
// Highway offers on the build's architecture (SSSE3, SSE4, AVX2 and AVX-512 on x86-64; NEON, SVE
// and SVE2 on ARM64). The build targets the architecture's baseline; the best set this processor
// runs is chosen when the program runs, and the table loop stands in where no vector set fits.
// All paths give the same bytes; the path can be changed to compare them or to measure one.

#include "core/Betusor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The table loop (target 0), or the vector code compiled for one Highway target (its HWY_* bit).
struct TransformPath {
    int64_t target = 0;

    bool isTable() const { return target == 0; }
    // "table", or Highway's name of the target ("AVX2", "NEON", ...).
    std::string name() const;
    bool operator==(const TransformPath&) const = default;
};

// The paths this processor runs: the table loop first, then the vector targets, best first.
const std::vector<TransformPath>& transformPaths();
// The path KeyedTransform takes: the best one this processor runs unless set otherwise.
TransformPath activeTransformPath();
// Throws std::invalid_argument for a path this processor (or this build) cannot run.
void setActiveTransformPath(TransformPath path);

// How far ahead of and behind a key index the vector code reads key steps: a whole vector.
inline constexpr std::size_t kStepLead = 256;

// A ring in the form the vector code reads, built from the ring's letters alone. Both rings are
// case-symmetric (a small letter is its capital + 0x20) and their capitals lie in 0x40-0x5F and
// 0xC0-0xDF, so the vector code finds a byte's place from its capital by 16-byte lookups, moves
// it, and carries the case bit.
struct VectorRing {
    // The place within its case (0 to m - 1) of capital 0x40 + 0x10 * row + low nibble, rows for
    // 0x4_, 0x5_, 0xC_ and 0xD_; 0x80 where that byte is not a capital of the ring.
    std::array<std::array<unsigned char, 16>, 4> placeOfCapital{};
    // The capitals by place, 16 to a row.
    std::array<std::array<unsigned char, 16>, 3> capitalAt{};
    unsigned char perCase = 0; // m, half the ring

    // Throws std::logic_error for a ring without that form.
    explicit VectorRing(const Ring& ring);
};

// The key as the vector code reads it, for i from -kStepLead to period + kStepLead at key index
// i mod period: a letter moves forward along the ring by m * (flips[i] != 0) + steps[i] places,
// steps[i] from 0 to m - 1 and flips[i] 0x20 (the case bit) or 0; `period` is a multiple of the
// key length and at least kStepLead.
struct VectorKey {
    const unsigned char* steps = nullptr;
    const unsigned char* flips = nullptr;
    std::size_t period = 0;
};

// The vector path of KeyedTransform::apply on the active path; `keyIndex` (below the period) is
// advanced. out may equal in.
void applyVector(const VectorRing& ring, VectorKey key, std::size_t& keyIndex, const char* in, char* out,
                 std::size_t size);
// The vector path of KeyedTransform::applyCrLfLines, with the same contract.
std::size_t applyCrLfLinesVector(const VectorRing& ring, VectorKey key, std::size_t& keyIndex, const char* in,
                                 char* out, std::size_t size, std::size_t& pairs);
