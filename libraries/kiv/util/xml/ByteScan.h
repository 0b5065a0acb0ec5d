#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The byte scans of reading XML: classes of bytes, and searches that go sixteen or eight bytes at
// a time where the stretches scanned are short and of varying length. Only ElementReader.cpp uses
// them.
namespace kiv::util::xml::byteScan {

// What the scanning loops ask of a byte, answered with one lookup.
enum ByteClass : unsigned char { Blank = 1, EndsAttributeName = 2, NeedsNameCheck = 4 };

struct ByteClasses {
    unsigned char of[256];
};

constexpr ByteClasses makeByteClasses() {
    ByteClasses classes{};
    for (const unsigned char blank : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        classes.of[blank] = Blank | EndsAttributeName;
    }
    classes.of[static_cast<unsigned char>('=')] = EndsAttributeName;
    classes.of[0] = EndsAttributeName;
    // A tag name holding these is decoded and checked whole; any other reads as itself.
    classes.of[static_cast<unsigned char>('&')] = NeedsNameCheck;
    classes.of[static_cast<unsigned char>('>')] = NeedsNameCheck;
    return classes;
}

inline constexpr ByteClasses byteClasses = makeByteClasses();

inline bool hasClass(char byte, ByteClass wanted) {
    return (byteClasses.of[static_cast<unsigned char>(byte)] & wanted) != 0;
}

inline bool isWhitespace(char byte) {
    return hasClass(byte, Blank);
}

// Whitespace the writer never puts in content, which it escapes: in text beside tags it can only
// be the writer's line ends and indentation.
inline bool isLayout(char byte) {
    return byte != ' ' && isWhitespace(byte);
}

inline bool isDecimalDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

inline bool isHexadecimalDigit(char byte) {
    return isDecimalDigit(byte) || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

inline unsigned hexadecimalDigitValue(char byte) {
    if (isDecimalDigit(byte)) {
        return static_cast<unsigned>(byte - '0');
    }
    return static_cast<unsigned>((byte | 0x20) - 'a' + 10);
}

// Attribute names and values are a few bytes each, and byte loops over them end at a different
// count every time, which the branch predictor cannot follow. They are scanned a word at a time,
// the first byte of interest found from the word's marks. The marks' lowest set bit is exact: a
// borrow only runs towards higher bytes, which lie further on in a little-endian word.
inline constexpr std::uint64_t everyByte = 0x0101010101010101u;
inline constexpr std::uint64_t highBits = 0x8080808080808080u;
inline constexpr bool scanByWords = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

inline std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Marks the bytes of the word equal to `byte`.
inline std::uint64_t marksOf(std::uint64_t word, char byte) {
    const std::uint64_t difference = word ^ (everyByte * static_cast<unsigned char>(byte));
    return (difference - everyByte) & ~difference & highBits;
}

// Marks the bytes of the word below ' ' + 1: every blank, NUL and the other control bytes.
inline std::uint64_t marksUpToSpace(std::uint64_t word) {
    return (word - everyByte * 0x21) & ~word & highBits;
}

inline const char* firstMarked(const char* word, std::uint64_t marks) {
    return word + __builtin_ctzll(marks) / 8;
}

#if defined(__SSE2__)
// Where a stretch has sixteen bytes left, they are tested at once: most names and values end
// within the first sixteen, so that the scan takes one step whatever their length.
inline __m128i sixteenAt(const char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

template <typename... Wanted> inline int sixteenMarksOf(__m128i bytes, Wanted... wanted) {
    return _mm_movemask_epi8((_mm_cmpeq_epi8(bytes, _mm_set1_epi8(wanted)) | ...));
}

// Marks the bytes up to ' ': every blank, NUL and the other control bytes.
inline int sixteenMarksUpToSpace(__m128i bytes) {
    const __m128i space = _mm_set1_epi8(' ');
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, space), space));
}
#endif

// Tests the sixteen bytes at from where sixteen are left: true with from moved to the first one
// equal to wanted, else false with from moved past them, or unmoved where fewer are left.
inline bool foundInSixteen(const char*& from, [[maybe_unused]] const char* end,
                           [[maybe_unused]] char wanted) {
#if defined(__SSE2__)
    if (end - from >= 16) {
        if (const int marks = sixteenMarksOf(sixteenAt(from), wanted)) {
            from += __builtin_ctz(static_cast<unsigned>(marks));
            return true;
        }
        from += 16;
    }
#endif
    return false;
}

// The first byte in [from, end) equal to wanted, or end. Names, attribute values and the gaps
// between tags are mostly short, where a scan by words beats a library call.
inline const char* findByte(const char* from, const char* end, char wanted) {
    if (end - from >= 32) {
        const void* match = std::memchr(from, wanted, static_cast<std::size_t>(end - from));
        return match ? static_cast<const char*>(match) : end;
    }
    if (foundInSixteen(from, end, wanted)) {
        return from;
    }
    if constexpr (scanByWords) {
        for (; end - from >= 8; from += 8) {
            if (const std::uint64_t marks = marksOf(wordAt(from), wanted)) {
                return firstMarked(from, marks);
            }
        }
    }
    while (from < end && *from != wanted) {
        ++from;
    }
    return from;
}

// The first byte in [from, end) equal to wanted, or end, where it most likely lies within sixteen
// bytes, as the end of a close tag does: those are tested before a library call would be made.
inline const char* findNearByte(const char* from, const char* end, char wanted) {
    if (foundInSixteen(from, end, wanted)) {
        return from;
    }
    return findByte(from, end, wanted);
}

// The first byte in [from, end) equal to any of the given, or end.
template <typename... Wanted>
inline const char* findAny(const char* from, const char* end, Wanted... wanted) {
#if defined(__SSE2__)
    for (; end - from >= 16; from += 16) {
        if (const int marks = sixteenMarksOf(sixteenAt(from), wanted...)) {
            return from + __builtin_ctz(static_cast<unsigned>(marks));
        }
    }
#endif
    if constexpr (scanByWords) {
        for (; end - from >= 8; from += 8) {
            const std::uint64_t word = wordAt(from);
            if (const std::uint64_t marks = (marksOf(word, wanted) | ...)) {
                return firstMarked(from, marks);
            }
        }
    }
    while (from < end && ((*from != wanted) && ...)) {
        ++from;
    }
    return from;
}

// The first byte in [from, end) equal to quote or '&', or also '>' when the tag's end is sought
// on the way, or end.
template <bool untilClose>
inline const char* findQuoteOrReference(const char* from, const char* end, char quote) {
    if constexpr (untilClose) {
        return findAny(from, end, quote, '&', '>');
    } else {
        return findAny(from, end, quote, '&');
    }
}

// Passes over the whole words of [from, end) that hold no byte up to ' ' and neither of the two
// given, sixteen bytes at a time where it can; a byte loop finishes the scan from where it stops.
inline const char* skipUnmarked(const char* from, const char* end, char also, char orAlso) {
#if defined(__SSE2__)
    for (; end - from >= 16; from += 16) {
        const __m128i bytes = sixteenAt(from);
        if (const int marks = sixteenMarksUpToSpace(bytes) | sixteenMarksOf(bytes, also, orAlso)) {
            return from + __builtin_ctz(static_cast<unsigned>(marks));
        }
    }
#endif
    if constexpr (scanByWords) {
        for (; end - from >= 8; from += 8) {
            const std::uint64_t word = wordAt(from);
            if (const std::uint64_t marks =
                    marksUpToSpace(word) | marksOf(word, also) | marksOf(word, orAlso)) {
                return firstMarked(from, marks);
            }
        }
    }
    return from;
}

// Marks exactly the bytes of the word that are not blanks. Each byte is tested on its low seven
// bits with its high bit set, so that no borrow or carry crosses into the next byte.
inline std::uint64_t marksNotBlank(std::uint64_t word) {
    constexpr std::uint64_t lowBits = ~highBits;
    const std::uint64_t low = word & lowBits;
    const std::uint64_t raised = low | highBits;
    const std::uint64_t fromTab = (raised - everyByte * '\t') & highBits;
    const std::uint64_t pastReturn = (raised - everyByte * ('\r' + 1)) & highBits;
    const std::uint64_t fromSpace = low ^ (everyByte * ' ');
    const std::uint64_t space = ~((fromSpace + lowBits) | fromSpace) & highBits;
    const std::uint64_t blank = ((fromTab & ~pastReturn) | space) & ~word;
    return ~blank & highBits;
}

// The first byte in [from, end) that is not a blank, or end. The gaps between tags are a line end
// and an indentation of varying depth, which a byte loop would leave at an unforeseeable count.
inline const char* skipBlanks(const char* from, const char* end) {
#if defined(__SSE2__)
    for (; end - from >= 16; from += 16) {
        const __m128i bytes = sixteenAt(from);
        // '\t' to '\r' are the bytes whose distance above '\t' is at most four.
        const __m128i aboveTab = _mm_sub_epi8(bytes, _mm_set1_epi8('\t'));
        const __m128i controlBlank = _mm_cmpeq_epi8(_mm_min_epu8(aboveTab, _mm_set1_epi8(4)), aboveTab);
        const int blanks = _mm_movemask_epi8(controlBlank) | sixteenMarksOf(bytes, ' ');
        if (const int marks = ~blanks & 0xFFFF) {
            return from + __builtin_ctz(static_cast<unsigned>(marks));
        }
    }
#endif
    if constexpr (scanByWords) {
        for (; end - from >= 8; from += 8) {
            if (const std::uint64_t marks = marksNotBlank(wordAt(from))) {
                return firstMarked(from, marks);
            }
        }
    }
    while (from < end && isWhitespace(*from)) {
        ++from;
    }
    return from;
}

} // namespace kiv::util::xml::byteScan
