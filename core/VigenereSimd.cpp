// The vector transform, compiled once per Highway target: this file includes itself through
// foreach_target.h, and the code in HWY_NAMESPACE is built for each target in turn.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/VigenereSimd.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include "core/VigenereSimd.h"

#include <algorithm>
#include <bit>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace vigenere_vector {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<uint8_t>;
using V = hn::Vec<D>;

static_assert(HWY_MAX_BYTES <= kStepLead, "a vector must not read key steps beyond the lead");

// The ring's 16-byte tables, each repeated in every 128-bit block: byte lookups stay within a block
// on every target. Passed as values, since scalable vectors cannot live in a struct.
#define TITKOSITAS_RING_VECTORS V place4, V place5, V placeC, V placeD, V capital0, V capital1, V capital2, V m
#define TITKOSITAS_RING_ARGS place4, place5, placeC, placeD, capital0, capital1, capital2, m
#define TITKOSITAS_LOAD_RING(d, ring)                                                                                  \
    const V place4 = hn::LoadDup128(d, (ring).placeOfCapital[0].data());                                               \
    const V place5 = hn::LoadDup128(d, (ring).placeOfCapital[1].data());                                               \
    const V placeC = hn::LoadDup128(d, (ring).placeOfCapital[2].data());                                               \
    const V placeD = hn::LoadDup128(d, (ring).placeOfCapital[3].data());                                               \
    const V capital0 = hn::LoadDup128(d, (ring).capitalAt[0].data());                                                  \
    const V capital1 = hn::LoadDup128(d, (ring).capitalAt[1].data());                                                  \
    const V capital2 = hn::LoadDup128(d, (ring).capitalAt[2].data());                                                  \
    const V m = hn::Set(d, (ring).perCase)

using DI = hn::RebindToSigned<D>;
using VI = hn::Vec<DI>;

// Bit 7 - kShift of each byte in its sign bit. The shift is a 16-bit one (one instruction where
// bytes have none): the bits it carries in from the neighbouring byte land below the sign.
template <int kShift> HWY_INLINE VI BitAsSign(V v) {
#if HWY_TARGET == HWY_SCALAR
    return hn::BitCast(DI(), hn::ShiftLeft<kShift>(v)); // one byte: no wider lane to shift
#else
    const hn::Repartition<uint16_t, D> d16;
    return hn::BitCast(DI(), hn::ShiftLeft<kShift>(hn::BitCast(d16, v)));
#endif
}

// `yes` where `sign` is negative, else `no`. SSSE3 has no byte blend: Highway's select there takes
// every bit of the mask, so the sign is spread over the byte first.
HWY_INLINE V SelectBySign(VI sign, V yes, V no) {
    const DI di;
#if HWY_TARGET == HWY_SSSE3
    sign = hn::BroadcastSignBit(sign);
#endif
    return hn::BitCast(D(), hn::IfNegativeThenElse(sign, hn::BitCast(di, yes), hn::BitCast(di, no)));
}

// Each byte of `text` moved along the ring, `step` places within its case (0 to m - 1) and across
// to the other case where `flip` is 0x20; bytes outside the ring unchanged. The place is found
// from the capital (the byte without its case bit) by a lookup on the low nibble in the row of
// bits 7 and 4; the sum is brought below m by an unsigned minimum (below m the difference wraps to
// above 185), which also tells whether it crossed to the other case; the place is read back as a
// capital and the case bit set again. The selects read sign bits, so a bit test costs one shift
// (an addition for bit 6).
HWY_INLINE V TransformLetters(D d, V text, V step, V flip, TITKOSITAS_RING_VECTORS) {
    const VI row5 = BitAsSign<3>(text);
#if HWY_TARGET <= HWY_SSSE3
    // x86's byte lookup reads the low nibble and gives 0 where bit 7 is set, so each half of the
    // rows looks up the byte itself (bit 7 flipped for the accented rows) and the two are or-ed.
    const V accentedIndex = hn::Xor(text, hn::Set(d, 0x80));
    const V ascii = SelectBySign(row5, hn::TableLookupBytesOr0(place5, text), hn::TableLookupBytesOr0(place4, text));
    const V accented = SelectBySign(row5, hn::TableLookupBytesOr0(placeD, accentedIndex),
                                    hn::TableLookupBytesOr0(placeC, accentedIndex));
    const V place = hn::Or(ascii, accented);
#else
    const V low = hn::And(text, hn::Set(d, 0x0F));
    const V ascii = SelectBySign(row5, hn::TableLookupBytes(place5, low), hn::TableLookupBytes(place4, low));
    const V accented = SelectBySign(row5, hn::TableLookupBytes(placeD, low), hn::TableLookupBytes(placeC, low));
    const V place = SelectBySign(hn::BitCast(DI(), text), accented, ascii);
#endif
    // A letter has bit 6 set and a place below 0x80.
    const VI letter = hn::AndNot(hn::BitCast(DI(), place), hn::BitCast(DI(), hn::Add(text, text)));

    const V sum = hn::Add(place, step);
    const V wrapped = hn::Sub(sum, m);
    const V inCase = hn::Min(sum, wrapped);
    const V crossed = hn::VecFromMask(d, hn::Eq(inCase, wrapped));
    const V caseBit = hn::And(hn::Xor(hn::Xor(text, flip), crossed), hn::Set(d, 0x20));

#if HWY_TARGET <= HWY_SSSE3
    const V low2 = inCase; // below 0x80 for a letter: x86 reads its low nibble
#else
    const V low2 = hn::And(inCase, hn::Set(d, 0x0F));
#endif
    const V first32 =
        SelectBySign(BitAsSign<3>(inCase), hn::TableLookupBytes(capital1, low2), hn::TableLookupBytes(capital0, low2));
    const V capital = SelectBySign(BitAsSign<2>(inCase), hn::TableLookupBytes(capital2, low2), first32);
    return SelectBySign(letter, hn::Or(capital, caseBit), text);
}

// Fewer bytes than a vector, through a buffer: nothing beyond them is read or written.
HWY_INLINE void ApplyShort(D d, const uint8_t* src, uint8_t* dst, std::size_t count, VectorKey key, std::size_t& k,
                           TITKOSITAS_RING_VECTORS) {
    if (count == 0) {
        return;
    }
    HWY_ALIGN uint8_t buffer[HWY_MAX_BYTES] = {};
    std::memcpy(buffer, src, count);
    const V text = hn::Load(d, buffer);
    hn::Store(TransformLetters(d, text, hn::LoadU(d, key.steps + k), hn::LoadU(d, key.flips + k), TITKOSITAS_RING_ARGS),
              d, buffer);
    std::memcpy(dst, buffer, count);
    k += count;
    if (k >= key.period) {
        k -= key.period;
    }
}

void ApplyVector(const VectorRing& ring, VectorKey key, std::size_t& keyIndex, const char* in, char* out,
                 std::size_t size) {
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    TITKOSITAS_LOAD_RING(d, ring);
    const auto* src = reinterpret_cast<const uint8_t*>(in);
    auto* dst = reinterpret_cast<uint8_t*>(out);
    std::size_t k = keyIndex;
    std::size_t i = 0;
    // Each block is loaded before its own place is stored, so in == out works.
    for (; i + lanes <= size; i += lanes) {
        const V text = hn::LoadU(d, src + i);
        const V step = hn::LoadU(d, key.steps + k);
        const V flip = hn::LoadU(d, key.flips + k);
        hn::StoreU(TransformLetters(d, text, step, flip, TITKOSITAS_RING_ARGS), d, dst + i);
        k += lanes;
        if (k >= key.period) {
            k -= key.period;
        }
    }
    ApplyShort(d, src + i, dst + i, size - i, key, k, TITKOSITAS_RING_ARGS);
    keyIndex = k;
}

// Where a block stops and how the key and the pair count stand after it.
struct BlockDone {
    std::size_t count;
    std::size_t keyIndex;
    std::size_t pairs;
};

// Any block at `src`, whose neighbours src[-1] and src[lanes] are readable (0 where the text ends).
// A CR is paired when an LF follows it, an LF when a CR precedes it; the block is done up to its
// first unpaired break, at most `valid` bytes. Breaks take no key step: the lanes after each LF
// read the steps as many places back as breaks came before them. Prose needs this for few blocks
// (the text's ends, a pair split between blocks, two pairs in one block), so it stays out of the
// common loop and loads the ring itself, leaving that loop the registers for its tables.
HWY_NOINLINE BlockDone CrLfBlock(const VectorRing& ring, const uint8_t* src, uint8_t* dst, std::size_t valid,
                                 VectorKey key, std::size_t k) {
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    TITKOSITAS_LOAD_RING(d, ring);
    const V cr = hn::Set(d, '\r');
    const V lf = hn::Set(d, '\n');
    const V text = hn::LoadU(d, src);
    const auto crs = hn::Eq(text, cr);
    const auto lfs = hn::Eq(text, lf);
    const auto lone =
        hn::Or(hn::AndNot(hn::Eq(hn::LoadU(d, src + 1), lf), crs), hn::AndNot(hn::Eq(hn::LoadU(d, src - 1), cr), lfs));
    std::size_t done = valid;
    if (!hn::AllFalse(d, lone)) {
        done = std::min(done, hn::FindKnownFirstTrue(d, lone));
    }
    const auto take = hn::FirstN(d, done);

    V step = hn::LoadU(d, key.steps + k);
    V flip = hn::LoadU(d, key.flips + k);
    std::size_t skipped = 0;
    std::size_t pairs = 0;
    auto lfsLeft = hn::And(lfs, take);
    while (!hn::AllFalse(d, lfsLeft)) {
        const std::size_t at = hn::FindKnownFirstTrue(d, lfsLeft);
        skipped += at == 0 ? 1 : 2; // at 0 the CR closed the block before
        const auto upTo = hn::FirstN(d, at + 1);
        step = hn::IfThenElse(upTo, step, hn::LoadU(d, key.steps + k - skipped));
        flip = hn::IfThenElse(upTo, flip, hn::LoadU(d, key.flips + k - skipped));
        lfsLeft = hn::AndNot(upTo, lfsLeft);
        ++pairs;
    }

    const V result = TransformLetters(d, text, step, flip, TITKOSITAS_RING_ARGS);
    if (done == lanes) {
        hn::StoreU(result, d, dst);
    } else {
        hn::BlendedStore(result, take, d, dst);
    }
    k += done - hn::CountTrue(d, hn::And(hn::Or(crs, lfs), take));
    if (k >= key.period) {
        k -= key.period;
    }
    return {done, k, pairs};
}

// 64 lanes set, then 64 clear: the first n of 64 lanes at kFirstLanes + 64 - n, one load.
alignas(64) constexpr uint8_t kFirstLanes[128] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The lanes of `mask` as bits, lane 0 lowest, for vectors of at most 64 lanes.
HWY_INLINE uint64_t MaskBits(D d, hn::Mask<D> mask) {
    uint8_t bytes[8] = {};
    hn::StoreMaskBits(d, mask, bytes);
    uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        bits |= uint64_t{bytes[i]} << (8 * i);
    }
    return bits;
}

// The common blocks from `done` on, while a whole block and its right neighbour remain: each holds
// no break, or one CR LF pair whole. Whether and where is random, so nothing branches on it: the
// last lane stands in for a missing LF, and the lanes after the LF read the steps two places back.
// Returns where the first other block starts. A function of its own that calls nothing, so the
// ring's tables stay in registers, where a call in the same loop would push them to the stack.
HWY_NOINLINE std::size_t CommonCrLfBlocks(const VectorRing& ring, VectorKey key, std::size_t& keyIndex,
                                          const uint8_t* src, uint8_t* dst, std::size_t done, std::size_t size,
                                          std::size_t& pairs) {
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    if (lanes > 64) {
        return done;
    }
    TITKOSITAS_LOAD_RING(d, ring);
    const V cr = hn::Set(d, '\r');
    const V lf = hn::Set(d, '\n');
    const uint64_t lastLane = uint64_t{1} << (lanes - 1);
    std::size_t k = keyIndex;
    std::size_t pairsFound = 0; // a local: the stores to dst could alias the caller's count
    for (; done + lanes < size; done += lanes) {
        const V text = hn::LoadU(d, src + done);
        const uint64_t crBits = MaskBits(d, hn::Eq(text, cr));
        const uint64_t lfBits = MaskBits(d, hn::Eq(text, lf));
        if (lfBits != crBits << 1 || (lfBits & (lfBits - 1)) != 0 || (crBits & lastLane) != 0) {
            break;
        }
        const auto upToLf = hn::MaskFromVec(
            hn::LoadU(d, kFirstLanes + 63 - static_cast<std::size_t>(std::countr_zero(lfBits | lastLane))));
        const V step = hn::IfThenElse(upToLf, hn::LoadU(d, key.steps + k), hn::LoadU(d, key.steps + k - 2));
        const V flip = hn::IfThenElse(upToLf, hn::LoadU(d, key.flips + k), hn::LoadU(d, key.flips + k - 2));
        hn::StoreU(TransformLetters(d, text, step, flip, TITKOSITAS_RING_ARGS), d, dst + done);
        const std::size_t pair = lfBits != 0 ? 1 : 0;
        pairsFound += pair;
        k += lanes - 2 * pair;
        if (k >= key.period) {
            k -= key.period;
        }
    }
    keyIndex = k;
    pairs += pairsFound;
    return done;
}

std::size_t ApplyCrLfLinesVector(const VectorRing& ring, VectorKey key, std::size_t& keyIndex, const char* in,
                                 char* out, std::size_t size, std::size_t& pairs) {
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    const auto* src = reinterpret_cast<const uint8_t*>(in);
    auto* dst = reinterpret_cast<uint8_t*>(out);
    std::size_t k = keyIndex;
    std::size_t pairsFound = 0; // a local: the stores to out could alias the caller's count
    std::size_t done = 0;
    while (done < size) {
        std::size_t want = lanes;
        BlockDone block{};
        if (done > 0 && done + lanes < size) {
            done = CommonCrLfBlocks(ring, key, k, src, dst, done, size, pairsFound);
            if (done + lanes >= size) {
                continue; // the last block
            }
            // A CR stored in place stays a CR, so the byte before reads the same after its store.
            block = CrLfBlock(ring, src + done, dst + done, want, key, k);
        } else {
            // The first and the last block through a buffer that holds their neighbours (0 outside).
            HWY_ALIGN uint8_t buffer[2 * HWY_MAX_BYTES] = {};
            want = std::min(lanes, size - done);
            buffer[0] = done > 0 ? src[done - 1] : 0;
            std::memcpy(buffer + 1, src + done, want);
            if (done + want < size) {
                buffer[1 + want] = src[done + want];
            }
            block = CrLfBlock(ring, buffer + 1, buffer + 1, want, key, k);
            std::memcpy(dst + done, buffer + 1, block.count);
        }
        k = block.keyIndex;
        pairsFound += block.pairs;
        done += block.count;
        if (block.count < want) {
            break;
        }
    }
    keyIndex = k;
    pairs += pairsFound;
    return done;
}

#undef TITKOSITAS_RING_VECTORS
#undef TITKOSITAS_RING_ARGS
#undef TITKOSITAS_LOAD_RING

} // namespace HWY_NAMESPACE
} // namespace vigenere_vector
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include <atomic>
#include <stdexcept>

#if HWY_ARCH_ARM_A64
#include <sys/auxv.h>
#endif

namespace vigenere_vector {
namespace {

using ApplyCode = decltype(&HWY_STATIC_DISPATCH(ApplyVector));
using CrLfCode = decltype(&HWY_STATIC_DISPATCH(ApplyCrLfLinesVector));

struct VectorCode {
    int64_t target;
    ApplyCode apply;
    CrLfCode crLf;
};

// The targets compiled above that the paths offer, best first; null where this architecture has
// none. Highway's emulated targets are left out: they run slower than the table loop.
#define TITKOSITAS_VECTOR_CODE(TARGET, NAME)                                                                           \
    VectorCode {                                                                                                       \
        HWY_##TARGET, HWY_CHOOSE_##NAME(ApplyVector), HWY_CHOOSE_##NAME(ApplyCrLfLinesVector)                          \
    }
const VectorCode kVectorCode[] = {
    TITKOSITAS_VECTOR_CODE(AVX3, AVX3),   TITKOSITAS_VECTOR_CODE(AVX2, AVX2), TITKOSITAS_VECTOR_CODE(SSE4, SSE4),
    TITKOSITAS_VECTOR_CODE(SSSE3, SSSE3), TITKOSITAS_VECTOR_CODE(SVE2, SVE2), TITKOSITAS_VECTOR_CODE(SVE, SVE),
    TITKOSITAS_VECTOR_CODE(NEON, NEON),
};
#undef TITKOSITAS_VECTOR_CODE

// Whether this processor has every instruction set the compiler was allowed for `target` (Highway's
// HWY_TARGET_STR). Asked here rather than of Highway's library, whose start-up times its clock
// for several milliseconds in every program that links it; only Highway's headers are used.
bool processorRuns(int64_t target) {
#if HWY_ARCH_X86
    __builtin_cpu_init(); // also when asked before the program's constructors have run
    const bool ssse3 = __builtin_cpu_supports("ssse3");
    const bool sse4 = ssse3 && __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("sse4.2");
    const bool avx2 = sse4 && __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
                      __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("fma");
    const bool avx3 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
    return (target == HWY_SSSE3 && ssse3) || (target == HWY_SSE4 && sse4) || (target == HWY_AVX2 && avx2) ||
           (target == HWY_AVX3 && avx3);
#elif HWY_ARCH_ARM_A64
    // Every ARM64 processor has NEON. Highway compiles it with the crypto extension allowed, which
    // the code above never uses, so processors without it (the Raspberry Pi 4) run it as well.
    const unsigned long hwcap = getauxval(AT_HWCAP);
    const unsigned long hwcap2 = getauxval(AT_HWCAP2);
    const bool sve = (hwcap & HWCAP_SVE) != 0;
    const bool sve2 = sve && (hwcap2 & HWCAP2_SVE2) != 0 && (hwcap2 & HWCAP2_SVEAES) != 0;
    return target == HWY_NEON || (target == HWY_SVE && sve) || (target == HWY_SVE2 && sve2);
#else
    (void)target;
    return false;
#endif
}

// The code of each path this processor runs, in the order of transformPaths(); null for the table.
const std::vector<const VectorCode*>& runnableCode() {
    static const std::vector<const VectorCode*> code = [] {
        std::vector<const VectorCode*> result{nullptr};
        for (const VectorCode& c : kVectorCode) {
            if (c.apply != nullptr && processorRuns(c.target)) {
                result.push_back(&c);
            }
        }
        return result;
    }();
    return code;
}

std::atomic<const VectorCode*>& chosenCode() {
    static std::atomic<const VectorCode*> code{runnableCode().size() > 1 ? runnableCode()[1] : nullptr};
    return code;
}

} // namespace
} // namespace vigenere_vector

std::string TransformPath::name() const {
    return isTable() ? "table" : hwy::TargetName(target);
}

const std::vector<TransformPath>& transformPaths() {
    static const std::vector<TransformPath> paths = [] {
        std::vector<TransformPath> result;
        for (const vigenere_vector::VectorCode* code : vigenere_vector::runnableCode()) {
            result.push_back(TransformPath{code != nullptr ? code->target : 0});
        }
        return result;
    }();
    return paths;
}

TransformPath activeTransformPath() {
    const vigenere_vector::VectorCode* code = vigenere_vector::chosenCode().load(std::memory_order_relaxed);
    return TransformPath{code != nullptr ? code->target : 0};
}

void setActiveTransformPath(TransformPath path) {
    const std::vector<TransformPath>& paths = transformPaths();
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (found == paths.end()) {
        throw std::invalid_argument("This processor cannot run the " + path.name() + " transform path.");
    }
    vigenere_vector::chosenCode().store(
        vigenere_vector::runnableCode()[static_cast<std::size_t>(found - paths.begin())], std::memory_order_relaxed);
}

VectorRing::VectorRing(const Ring& ring) {
    const std::string_view letters = ring.letters();
    const std::size_t perCaseCount = letters.size() / 2;
    if (letters.size() % 2 != 0 || perCaseCount > 16 * capitalAt.size()) {
        throw std::logic_error("The ring does not fit the vector transform: wrong length.");
    }
    for (auto& row : placeOfCapital) {
        row.fill(0x80);
    }
    for (std::size_t place = 0; place < perCaseCount; ++place) {
        const auto capital = static_cast<unsigned char>(letters[place]);
        const auto small = static_cast<unsigned char>(letters[perCaseCount + place]);
        const bool inCapitalRows = (capital & 0xE0) == 0x40 || (capital & 0xE0) == 0xC0;
        if (!inCapitalRows || small != (capital | 0x20)) {
            throw std::logic_error("The ring does not fit the vector transform: it is not case-symmetric.");
        }
        const std::size_t row = ((capital >> 6) & 2) | ((capital >> 4) & 1);
        placeOfCapital[row][capital & 0x0F] = static_cast<unsigned char>(place);
        capitalAt[place / 16][place % 16] = capital;
    }
    perCase = static_cast<unsigned char>(perCaseCount);
}

void applyVector(const VectorRing& ring, VectorKey key, std::size_t& keyIndex, const char* in, char* out,
                 std::size_t size) {
    vigenere_vector::chosenCode().load(std::memory_order_relaxed)->apply(ring, key, keyIndex, in, out, size);
}

std::size_t applyCrLfLinesVector(const VectorRing& ring, VectorKey key, std::size_t& keyIndex, const char* in,
                                 char* out, std::size_t size, std::size_t& pairs) {
    return vigenere_vector::chosenCode()
        .load(std::memory_order_relaxed)
        ->crLf(ring, key, keyIndex, in, out, size, pairs);
}

#endif // HWY_ONCE
