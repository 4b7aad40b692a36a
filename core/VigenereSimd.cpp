#include "core/VigenereSimd.h"

#include <atomic>
#include <cstdint>
#include <stdexcept>

#if defined(__x86_64__) && defined(__GNUC__)
#define TITKOSITAS_X86 1
#include <immintrin.h>
#endif

namespace {

bool cpuHasAvx512Vbmi() {
#ifdef TITKOSITAS_X86
    // libgcc's check also asks the OS whether it saves the 512-bit registers.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2");
#else
    return false;
#endif
}

std::atomic<TransformPath>& chosenPath() {
    static std::atomic<TransformPath> path{cpuHasAvx512Vbmi() ? TransformPath::Avx512Vbmi : TransformPath::Scalar};
    return path;
}

} // namespace

bool transformPathSupported(TransformPath path) {
    return path == TransformPath::Scalar || (path == TransformPath::Avx512Vbmi && cpuHasAvx512Vbmi());
}

TransformPath activeTransformPath() {
    return chosenPath().load(std::memory_order_relaxed);
}

void setActiveTransformPath(TransformPath path) {
    if (!transformPathSupported(path)) {
        throw std::invalid_argument("This processor cannot run the chosen transform path.");
    }
    chosenPath().store(path, std::memory_order_relaxed);
}

#ifdef TITKOSITAS_X86

#define TITKOSITAS_AVX512VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt,bmi")))

namespace {

struct RingRegisters {
    __m512i position[4]; // position minus one, by byte value
    __m512i letters[2];  // by position minus one
    __m512i size;
};

// 64 bytes at once. Each lane has its own shift, so the lookup goes through the position: the text
// byte's position (two 128-byte lookups chosen by its high bit), plus the shift, brought below n by
// one conditional subtraction (an unsigned minimum: below n the difference wraps to above 185), then
// the letter at that position; bytes outside the ring keep their value.
TITKOSITAS_AVX512VBMI inline __m512i transformBlock(const RingRegisters& r, __m512i text, __m512i shift) {
    const __m512i low = _mm512_permutex2var_epi8(r.position[0], text, r.position[1]);
    const __m512i high = _mm512_permutex2var_epi8(r.position[2], text, r.position[3]);
    const __m512i position = _mm512_mask_blend_epi8(_mm512_movepi8_mask(text), low, high);
    const __mmask64 outside = _mm512_movepi8_mask(position);
    __m512i moved = _mm512_add_epi8(position, shift);
    moved = _mm512_min_epu8(moved, _mm512_sub_epi8(moved, r.size));
    const __m512i letter = _mm512_permutex2var_epi8(r.letters[0], moved, r.letters[1]);
    return _mm512_mask_blend_epi8(outside, letter, text);
}

TITKOSITAS_AVX512VBMI inline RingRegisters loadRing(const unsigned char* ringVectors, unsigned ringSize) {
    RingRegisters r;
    for (int i = 0; i < 4; ++i) {
        r.position[i] = _mm512_loadu_si512(ringVectors + 64 * i);
    }
    r.letters[0] = _mm512_loadu_si512(ringVectors + 256);
    r.letters[1] = _mm512_loadu_si512(ringVectors + 320);
    r.size = _mm512_set1_epi8(static_cast<char>(ringSize));
    return r;
}

} // namespace

TITKOSITAS_AVX512VBMI void applyAvx512Vbmi(const unsigned char* ringVectors, unsigned ringSize,
                                           const unsigned char* steps, std::size_t period, std::size_t& keyIndex,
                                           const char* in, char* out, std::size_t size) {
    const RingRegisters r = loadRing(ringVectors, ringSize);
    std::size_t k = keyIndex;
    // Each block is loaded before its own place is stored, so in == out works.
    for (; size >= 64; size -= 64, in += 64, out += 64) {
        const __m512i text = _mm512_loadu_si512(in);
        _mm512_storeu_si512(out, transformBlock(r, text, _mm512_loadu_si512(steps + k)));
        k += 64;
        if (k >= period) {
            k -= period;
        }
    }
    if (size > 0) {
        // Masked: nothing beyond the text is read or written. The steps are there to period + 64.
        const __mmask64 rest = (std::uint64_t{1} << size) - 1;
        const __m512i text = _mm512_maskz_loadu_epi8(rest, in);
        _mm512_mask_storeu_epi8(out, rest, transformBlock(r, text, _mm512_loadu_si512(steps + k)));
        k += size;
        if (k >= period) {
            k -= period;
        }
    }
    keyIndex = k;
}

// Per block: the masks of its CRs and LFs; a CR is paired when an LF follows (the next block's first
// byte for the last lane), an LF when a CR precedes it (the last lane of the block before). The
// block is done up to its first unpaired break. Each letter takes the next key step: the steps
// are spread over the non-break lanes, in order, by an expand.
TITKOSITAS_AVX512VBMI std::size_t applyCrLfLinesAvx512Vbmi(const unsigned char* ringVectors, unsigned ringSize,
                                                           const unsigned char* steps, std::size_t period,
                                                           std::size_t& keyIndex, const char* in, char* out,
                                                           std::size_t size, std::size_t& pairs) {
    const RingRegisters r = loadRing(ringVectors, ringSize);
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    std::size_t k = keyIndex;
    std::size_t done = 0;
    std::uint64_t crBefore = 0;
    while (done < size) {
        const std::size_t n = size - done < 64 ? size - done : 64;
        const __mmask64 valid = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
        const __m512i text = _mm512_maskz_loadu_epi8(valid, in + done);
        const std::uint64_t crs = _mm512_mask_cmpeq_epi8_mask(valid, text, cr);
        const std::uint64_t lfs = _mm512_mask_cmpeq_epi8_mask(valid, text, lf);
        const std::uint64_t lfAfter = n == 64 && done + 64 < size && in[done + 64] == '\n' ? 1 : 0;
        const std::uint64_t lone = (crs & ~((lfs >> 1) | (lfAfter << 63))) | (lfs & ~((crs << 1) | crBefore));
        const std::size_t did = lone != 0 ? static_cast<std::size_t>(__builtin_ctzll(lone)) : n;
        const std::uint64_t take = did == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << did) - 1;
        const std::uint64_t letters = take & ~(crs | lfs);
        const __m512i shift = _mm512_maskz_expand_epi8(letters, _mm512_loadu_si512(steps + k));
        _mm512_mask_storeu_epi8(out + done, take, transformBlock(r, text, shift));
        pairs += static_cast<std::size_t>(__builtin_popcountll(lfs & take));
        k += static_cast<std::size_t>(__builtin_popcountll(letters));
        if (k >= period) {
            k -= period;
        }
        done += did;
        if (lone != 0) {
            break;
        }
        crBefore = crs >> 63;
    }
    keyIndex = k;
    return done;
}

#else

void applyAvx512Vbmi(const unsigned char*, unsigned, const unsigned char*, std::size_t, std::size_t&, const char*,
                     char*, std::size_t) {
    throw std::logic_error("The AVX-512 transform path is not built for this processor.");
}

std::size_t applyCrLfLinesAvx512Vbmi(const unsigned char*, unsigned, const unsigned char*, std::size_t, std::size_t&,
                                     const char*, char*, std::size_t, std::size_t&) {
    throw std::logic_error("The AVX-512 transform path is not built for this processor.");
}

#endif
