// The family of a number from its length and first eight characters, by a lookup that the
// compiler derives from the issuer table's ranges: a few loads, cheap enough for every line
// of a batch. Each character is taken as one of eleven classes (a digit, or any other
// character, for which no range holds). The classes of the first four pick a node; where
// those settle the family, as they do for nearly every number, the node holds the family at
// every length, and where they do not, the classes of each next two pick a node below it.
#ifndef VERINUM_CORE_FAMILYLOOKUP_H
#define VERINUM_CORE_FAMILYLOOKUP_H

#include "core/CardType.h"
#include "core/IssuerRanges.h"

#include <array>
#include <cstddef>
#include <cstdint>

// How many characters the lookup reads: as many as the longest range has digits.
inline constexpr std::size_t kFamilyHead = 8;
static_assert(kLongestRange <= kFamilyHead, "the lookup reads every digit a range has");
static_assert(kShortestFamilyNumber >= kFamilyHead, "a number with a family has a whole head");

namespace family_lookup {

constexpr std::size_t kClasses = 11;
constexpr std::size_t kPairs = kClasses * kClasses;
constexpr std::size_t kQuads = kPairs * kPairs;
static_assert(kFamilyLengthCount * 4 <= 32 && kCardTypeCount <= 16,
              "one word holds a node's family at every length, four bits each");

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> classOf{};
    for (std::size_t c = 0; c < classOf.size(); ++c) {
        classOf[c] = static_cast<std::uint8_t>(c >= '0' && c <= '9' ? c - '0' : 10);
    }
    return classOf;
}
inline constexpr std::array<std::uint8_t, 256> kClassOf = MakeClasses();

// A range as the lookup paints it: its families at every length as a word, and the bits of
// the word it sets.
struct Paint {
    std::uint32_t low;
    std::uint32_t high;
    std::size_t digits;
    std::uint32_t mask;
    std::uint32_t families;
};

constexpr std::size_t RangeCount() {
    std::size_t count = 0;
    ForEachRange([&count](const Issuer&, const IssuerSeries&, const ListItem&) { ++count; });
    return count;
}

// The ranges from the weakest to the strongest: fewer digits first, then the later rows, so
// that painting them in this order leaves at each length the range that wins there.
constexpr std::array<Paint, RangeCount()> PaintsInOrder() {
    std::array<Paint, RangeCount()> paints{};
    std::size_t count = 0;
    for (std::size_t digits = kLongestRange; digits >= 1; --digits) {
        ForEachRange([&](const Issuer& issuer, const IssuerSeries& series, const ListItem& range) {
            if (range.digits != digits) {
                return;
            }
            Paint paint{range.low, range.high, range.digits, 0, 0};
            const std::uint32_t lengths = LengthSet(series.lengths);
            for (std::size_t n = kShortestFamilyNumber; n <= kLongestFamilyNumber; ++n) {
                if ((lengths >> n & 1) != 0) {
                    const std::size_t shift = 4 * (n - kShortestFamilyNumber);
                    paint.mask |= 15u << shift;
                    paint.families |= static_cast<std::uint32_t>(issuer.type) << shift;
                }
            }
            paints[count++] = paint;
        });
    }
    // Reversed: the weakest first.
    for (std::size_t i = 0; i < count / 2; ++i) {
        const Paint swap = paints[i];
        paints[i] = paints[count - 1 - i];
        paints[count - 1 - i] = swap;
    }
    return paints;
}
inline constexpr std::array<Paint, RangeCount()> kPaints = PaintsInOrder();

constexpr std::uint64_t PowerOf(std::uint64_t base, std::size_t exponent) {
    std::uint64_t power = 1;
    for (; exponent > 0; --exponent) {
        power *= base;
    }
    return power;
}

// What the next kWidth characters after a head lead to: for each of their classes, the
// family at every length, and whether a range still decides on characters beyond them.
template <std::size_t kCells> struct Cells {
    std::uint32_t families[kCells];
    bool open[kCells];
};

// Below a head of `known` digits of value `prefix`, whose ranges of `known` digits or fewer
// gave `settled`.
template <std::size_t kWidth>
constexpr Cells<PowerOf(kClasses, kWidth)> PaintCells(std::uint64_t prefix, std::size_t known,
                                                      std::uint32_t settled) {
    constexpr std::size_t kCells = PowerOf(kClasses, kWidth);
    Cells<kCells> cells{};
    for (std::uint32_t& families : cells.families) {
        families = settled;
    }
    for (const Paint& range : kPaints) {
        if (range.digits <= known) {
            continue; // in `settled` already
        }
        // The range's digits among these characters, and whether it has more after them: then
        // it decides only below, where each of those characters may prove not to be a digit.
        const std::size_t inside = range.digits - known < kWidth ? range.digits - known : kWidth;
        const std::uint64_t below = PowerOf(10, range.digits - known - inside);
        const bool decidedHere = below == 1;
        // The values of the first `inside` characters for which the range may hold.
        const std::uint64_t base = prefix * PowerOf(10, inside);
        const std::uint64_t top = base + PowerOf(10, inside) - 1;
        const std::uint64_t low = range.low / below;
        const std::uint64_t high = range.high / below;
        for (std::uint64_t value = low < base ? base : low; value <= high && value <= top;
             ++value) {
            // The cells whose first `inside` characters are the digits of this value.
            std::size_t first = 0;
            std::uint64_t digits = value - base;
            for (std::size_t i = 0; i < inside; ++i, digits /= 10) {
                first +=
                    static_cast<std::size_t>(digits % 10) * PowerOf(kClasses, kWidth - inside + i);
            }
            const std::size_t span = PowerOf(kClasses, kWidth - inside);
            for (std::size_t cell = first; cell < first + span; ++cell) {
                if (decidedHere) {
                    cells.families[cell] = (cells.families[cell] & ~range.mask) | range.families;
                } else {
                    cells.open[cell] = true;
                }
            }
        }
    }
    return cells;
}

// The nodes, grown with room to spare: a settled node with its family at every length, an
// open one with the node below it for each class of the next two characters.
template <std::size_t kCapacity> struct Tree {
    std::uint8_t root[kQuads];
    std::uint8_t next[kCapacity][kPairs];
    std::uint32_t families[kCapacity];
    bool settled[kCapacity];
    std::uint32_t rowHash[kCapacity]; // of an open node's row, to find one made before
    std::size_t count;
    // The settled nodes by their families, so that each is made once: slots hold node + 1.
    static constexpr std::size_t kSlots = 2 * kCapacity;
    std::uint16_t slots[kSlots];

    constexpr std::uint8_t Settled(std::uint32_t word) {
        std::size_t slot = (word * 2654435761u >> 8) % kSlots;
        for (; slots[slot] != 0; slot = (slot + 1) % kSlots) {
            if (families[slots[slot] - 1] == word) {
                return static_cast<std::uint8_t>(slots[slot] - 1);
            }
        }
        const std::size_t node = count++;
        slots[slot] = static_cast<std::uint16_t>(node + 1);
        families[node] = word;
        settled[node] = true;
        return static_cast<std::uint8_t>(node);
    }

    // The node below a head of `known` digits of value `prefix` whose family is still open.
    // Heads whose rows are alike (those inside one long range, say) share one node.
    constexpr std::uint8_t Open(std::uint64_t prefix, std::size_t known, std::uint32_t word) {
        const Cells<kPairs> cells = PaintCells<2>(prefix, known, word);
        std::uint8_t row[kPairs]{};
        std::uint32_t hash = 0;
        for (std::size_t pair = 0; pair < kPairs; ++pair) {
            row[pair] = cells.open[pair]
                            ? Open(prefix * 100 + pair / kClasses * 10 + pair % kClasses, known + 2,
                                   cells.families[pair])
                            : Settled(cells.families[pair]);
            hash = hash * 31 + row[pair];
        }
        for (std::size_t node = 0; node < count; ++node) {
            if (!settled[node] && rowHash[node] == hash && SameRow(next[node], row)) {
                return static_cast<std::uint8_t>(node);
            }
        }
        const std::size_t node = count++;
        for (std::size_t pair = 0; pair < kPairs; ++pair) {
            next[node][pair] = row[pair];
        }
        rowHash[node] = hash;
        return static_cast<std::uint8_t>(node);
    }

    static constexpr bool SameRow(const std::uint8_t (&a)[kPairs],
                                  const std::uint8_t (&b)[kPairs]) {
        for (std::size_t pair = 0; pair < kPairs; ++pair) {
            if (a[pair] != b[pair]) {
                return false;
            }
        }
        return true;
    }
};

constexpr Tree<256> Grow() {
    Tree<256> tree{};
    const Cells<kQuads> cells = PaintCells<4>(0, 0, 0);
    for (std::size_t quad = 0; quad < kQuads; ++quad) {
        if (cells.open[quad]) {
            std::uint64_t value = 0;
            for (std::size_t i = 4, rest = quad; i-- > 0; rest /= kClasses) {
                value += rest % kClasses * PowerOf(10, 3 - i);
            }
            tree.root[quad] = tree.Open(value, 4, cells.families[quad]);
        } else {
            tree.root[quad] = tree.Settled(cells.families[quad]);
        }
    }
    return tree;
}
inline constexpr Tree<256> kGrown = Grow();

// The nodes as the lookup keeps them: the settled ones first, so that a node's number tells
// whether more characters are read, and rows of nodes below only for the open ones.
template <std::size_t kCount, std::size_t kSettled> struct Nodes {
    std::uint8_t root[kQuads];
    std::uint8_t next[kCount - kSettled][kPairs]; // of node kSettled + i in row i
    std::uint32_t families[kSettled];
};

constexpr std::size_t SettledCount() {
    std::size_t count = 0;
    for (std::size_t node = 0; node < kGrown.count; ++node) {
        count += kGrown.settled[node] ? 1 : 0;
    }
    return count;
}
inline constexpr std::size_t kSettled = SettledCount();

constexpr Nodes<kGrown.count, kSettled> Kept() {
    Nodes<kGrown.count, kSettled> nodes{};
    std::uint8_t numberOf[kGrown.count]{};
    std::size_t count = 0;
    for (bool settled : {true, false}) {
        for (std::size_t node = 0; node < kGrown.count; ++node) {
            if (kGrown.settled[node] == settled) {
                numberOf[node] = static_cast<std::uint8_t>(count++);
            }
        }
    }
    for (std::size_t quad = 0; quad < kQuads; ++quad) {
        nodes.root[quad] = numberOf[kGrown.root[quad]];
    }
    for (std::size_t node = 0; node < kGrown.count; ++node) {
        if (kGrown.settled[node]) {
            nodes.families[numberOf[node]] = kGrown.families[node];
            continue;
        }
        for (std::size_t pair = 0; pair < kPairs; ++pair) {
            nodes.next[numberOf[node] - kSettled][pair] = numberOf[kGrown.next[node][pair]];
        }
    }
    return nodes;
}
alignas(64) inline constexpr Nodes<kGrown.count, kSettled> kNodes = Kept();

inline std::size_t ClassesOf(const char* two) {
    return kClassOf[static_cast<unsigned char>(two[0])] * kClasses +
           kClassOf[static_cast<unsigned char>(two[1])];
}

} // namespace family_lookup

// The node of a number's first four characters.
inline unsigned HeadNode(const char* firstFour) {
    using namespace family_lookup;
    return kNodes.root[ClassesOf(firstFour) * kPairs + ClassesOf(firstFour + 2)];
}

// True when the first four characters settle the family, so that the next four are not read.
inline bool IsSettled(unsigned node) {
    return node < family_lookup::kSettled;
}

// The settled node of a number whose first four characters led to `node` and whose next four
// are at `nextFour`. The few heads that the first four characters do not settle take the
// branch, so most numbers pay no load after the head's.
inline unsigned SettledNode(unsigned node, const char* nextFour) {
    using namespace family_lookup;
    if (!IsSettled(node)) {
        node = kNodes.next[node - kSettled][ClassesOf(nextFour)];
        if (!IsSettled(node)) {
            node = kNodes.next[node - kSettled][ClassesOf(nextFour + 2)];
        }
    }
    return node;
}

// The family of a number of `length` characters besides separators whose head settled at
// `settledNode`.
constexpr CardType FamilyAt(unsigned settledNode, std::size_t length) {
    using namespace family_lookup;
    const std::size_t offset = length - kShortestFamilyNumber;
    const std::uint32_t families = offset < kFamilyLengthCount ? kNodes.families[settledNode] : 0;
    return static_cast<CardType>(families >> (4 * (offset % kFamilyLengthCount)) & 15);
}

// The family of a number of `length` characters besides separators whose first four
// characters led to `node` and whose next four are at `nextFour`.
inline CardType FamilyBelow(unsigned node, const char* nextFour, std::size_t length) {
    return FamilyAt(SettledNode(node, nextFour), length);
}

// What GetCardType gives for a number of `length` characters besides separators, at least
// kShortestFamilyNumber, whose characters are at `number`.
inline CardType FamilyOf(std::size_t length, const char* number) {
    return FamilyBelow(HeadNode(number), number + 4, length);
}

#endif
