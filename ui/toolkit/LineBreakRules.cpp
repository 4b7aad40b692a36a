#include "ui/toolkit/LineBreakRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

// The break classes that Windows-1250's printable characters have, in the order of the pair table.
enum Class : std::uint8_t { OP, CL, CP, QU, GL, EX, SY, IS, PR, PO, NU, AL, IN, HY, BA, BB, B2, SP, None };

// What stands between two classes, spaces aside: P never a break, D always one, I one only after a space.
enum Pair : std::uint8_t { P, D, I };
constexpr std::array<std::array<std::uint8_t, SP>, SP> kPairs = {{
    //  OP CL CP QU GL EX SY IS PR PO NU AL IN HY BA BB B2
    {P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P}, // OP
    {D, P, P, I, I, P, P, P, D, D, D, D, I, I, I, D, D}, // CL
    {D, P, P, I, I, P, P, P, D, D, I, I, I, I, I, D, D}, // CP
    {P, P, P, I, I, P, P, P, I, I, I, I, I, I, I, I, I}, // QU
    {I, P, P, I, I, P, P, P, I, I, I, I, I, I, I, I, I}, // GL
    {D, P, P, I, I, P, P, P, D, D, D, D, I, I, I, D, D}, // EX
    {D, P, P, I, I, P, P, P, D, D, D, D, I, I, I, D, D}, // SY
    {D, P, P, I, I, P, P, P, D, D, D, I, I, I, I, D, D}, // IS
    {D, P, P, I, I, P, P, P, D, D, I, I, I, I, I, D, D}, // PR
    {D, P, P, I, I, P, P, P, D, D, I, I, I, I, I, D, D}, // PO
    {I, P, P, I, I, P, P, P, I, I, I, I, I, I, I, D, D}, // NU
    {I, P, P, I, I, P, P, P, I, I, I, I, I, I, I, D, D}, // AL
    {D, P, P, I, I, P, P, P, D, D, D, D, I, I, I, D, D}, // IN
    {D, P, P, I, D, P, P, P, D, D, I, D, I, I, I, D, D}, // HY
    {D, P, P, I, D, P, P, P, D, D, D, D, I, I, I, D, D}, // BA
    {I, P, P, I, I, P, P, P, I, I, I, I, I, I, I, I, I}, // BB
    {D, P, P, I, I, P, P, P, D, D, D, D, I, I, I, D, P}, // B2
}};

// Number sequences, (PR|PO)? (OP|HY)? NU (NU|SY|IS)* (CL|CP)? (PR|PO)?, are kept whole: a sequence that
// ends takes back the breaks inside it.
enum Part : std::uint8_t { Outside, Affix, Opening, Digit, Separator, Closing };
enum Step : std::uint8_t { Leave, Start, Continue, End };
constexpr std::array<std::array<std::uint8_t, 6>, 6> kSequence = {{
    {Leave, Start, Start, Start, Leave, Leave},       // Outside
    {Leave, Start, Continue, Continue, Leave, Leave}, // Affix
    {Leave, Start, Start, Continue, Leave, Leave},    // Opening
    {End, End, End, Continue, Continue, Continue},    // Digit
    {End, End, End, Continue, Continue, Continue},    // Separator
    {End, Continue, End, End, End, End},              // Closing
}};

// The part of a number sequence a class takes.
constexpr std::uint8_t partOf(std::uint8_t breakClass) {
    switch (breakClass) {
    case PR:
    case PO:
        return Affix;
    case OP:
    case HY:
        return Opening;
    case NU:
        return Digit;
    case SY:
    case IS:
        return Separator;
    case CL:
    case CP:
        return Closing;
    default:
        return Outside;
    }
}

// What the rules see of a byte: its class, where a mathematical symbol of class AL (< = > ~ ¬ × ÷),
// which separates the parts of a number, is a kind of its own.
constexpr std::uint8_t kMathLetter = None + 1;
constexpr std::size_t kKinds = kMathLetter + 1;

constexpr std::array<std::uint8_t, 256> makeKinds() {
    std::array<std::uint8_t, 256> kinds{};
    for (std::size_t b = 0; b < 256; ++b)
        kinds[b] = b < 0x20 ? None : AL;
    for (const unsigned char b : {0x7F, 0x81, 0x83, 0x88, 0x90, 0x98, 0xAD})
        kinds[b] = None;
    const auto set = [&](std::uint8_t kind, std::initializer_list<unsigned char> bytes) {
        for (const unsigned char b : bytes)
            kinds[b] = kind;
    };
    set(SP, {0x20});
    set(OP, {0x28, 0x5B, 0x7B, 0x82, 0x84});
    set(CL, {0x7D});
    set(CP, {0x29, 0x5D});
    set(QU, {0x22, 0x27, 0x8B, 0x91, 0x92, 0x93, 0x94, 0x9B, 0xAB, 0xBB});
    set(GL, {0xA0});
    set(EX, {0x21, 0x3F});
    set(SY, {0x2F});
    set(IS, {0x2C, 0x2E, 0x3A, 0x3B});
    set(PR, {0x24, 0x2B, 0x5C, 0x80, 0xA4, 0xB1});
    set(PO, {0x25, 0x89, 0xB0});
    set(NU, {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39});
    set(IN, {0x85});
    set(HY, {0x2D});
    set(BA, {0x7C, 0x96});
    set(BB, {0xB4});
    set(B2, {0x97});
    set(kMathLetter, {0x3C, 0x3D, 0x3E, 0x7E, 0xAC, 0xD7, 0xF7});
    return kinds;
}

constexpr std::array<std::uint8_t, 256> kKindOf = makeKinds();

// The rules as a machine that reads one byte a step. Its state is the last class other than a space,
// whether a space came after it, and the part of a number sequence it is in; each step says whether
// the line may break before the byte, and whether a sequence starts or ends (which takes back the
// breaks inside it). The table is small enough to stay in the processor's nearest cache.
constexpr std::size_t kStates = (SP + 1) * 2 * 6;
constexpr std::uint16_t kBreak = 1;
constexpr std::uint16_t kSequenceStarts = 2;
constexpr std::uint16_t kSequenceEnds = 4;

constexpr std::size_t stateOf(std::size_t before, bool afterSpace, std::size_t part) {
    return (before * 2 + (afterSpace ? 1 : 0)) * 6 + part;
}

using Steps = std::array<std::array<std::uint16_t, kKinds>, kStates>;

constexpr Steps makeSteps() {
    Steps steps{};
    for (std::size_t before = 0; before <= SP; ++before) {
        for (const bool afterSpace : {false, true}) {
            for (std::size_t part = 0; part < 6; ++part) {
                for (std::size_t kind = 0; kind < kKinds; ++kind) {
                    std::uint16_t& step = steps[stateOf(before, afterSpace, part)][kind];
                    if (kind == None)
                        continue;
                    if (kind == SP) {
                        step = static_cast<std::uint16_t>(stateOf(before, true, part) << 8);
                        continue;
                    }
                    const std::uint8_t current =
                        kind == kMathLetter ? std::uint8_t{AL} : static_cast<std::uint8_t>(kind);
                    const std::uint8_t currentPart = kind == kMathLetter ? std::uint8_t{Separator} : partOf(current);
                    std::uint16_t flags = 0;
                    std::size_t nextPart = currentPart;
                    switch (kSequence[part][currentPart]) {
                    case End:
                        flags |= kSequenceEnds;
                        nextPart = Outside;
                        break;
                    case Leave:
                        nextPart = Outside;
                        break;
                    case Start:
                        flags |= kSequenceStarts;
                        break;
                    default:
                        break;
                    }
                    const std::uint8_t pair = kPairs[before == SP ? std::size_t{AL} : before][current];
                    if (pair == D || (pair == I && afterSpace))
                        flags |= kBreak;
                    step = static_cast<std::uint16_t>(stateOf(current, false, nextPart) << 8 | flags);
                }
            }
        }
    }
    return steps;
}

constexpr Steps kSteps = makeSteps();

} // namespace

bool hasLineBreakClass(unsigned char byte) {
    return kKindOf[byte] != None;
}

void findLineBreaks(std::span<const unsigned char> line, std::uint8_t* breaks) {
    const std::size_t size = line.size();
    breaks[0] = 0;
    breaks[size] = 1;
    if (size == 0)
        return;
    // The first character only sets the scene: it starts no number sequence, and a leading space
    // counts as a letter before what follows it.
    const std::uint8_t first = kKindOf[line[0]] == kMathLetter ? std::uint8_t{AL} : kKindOf[line[0]];
    std::size_t state = stateOf(first, first == SP, Outside);
    std::size_t sequenceStart = 0;
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint16_t step = kSteps[state][kKindOf[line[i]]];
        breaks[i] = static_cast<std::uint8_t>(step & kBreak);
        if ((step & (kSequenceStarts | kSequenceEnds)) != 0) {
            if ((step & kSequenceEnds) != 0)
                std::fill(breaks + sequenceStart + 1, breaks + i, std::uint8_t{0});
            else
                sequenceStart = i;
        }
        state = step >> 8;
    }
    if (kSequence[state % 6][Outside] == End)
        std::fill(breaks + sequenceStart + 1, breaks + size, std::uint8_t{0});
}
