/*
 * Holds tables of text, laid out in fixed strides with a trailing null so that a value alone gives
 * the position of its text. The decimal texts of 0 to 9999 and the hexadecimal texts of each byte
 * are built at compile time; those of each byte pair are built on first use. The public functions
 * wrap a slice of a table in a QString without copying it.
 */
#include "scan/StaticTexts.h"

#include <array>
#include <memory>

namespace scan {
namespace {

constexpr std::size_t kIntegers = kLargestStaticInteger + 1;
constexpr std::size_t kIntegerStride = 5; // four digits and a null character

struct IntegerTexts {
    std::array<char16_t, kIntegers * kIntegerStride> chars{};
    std::array<std::uint8_t, kIntegers> lengths{};
    constexpr IntegerTexts()
    {
        // Digits come out least significant first and are written back reversed: 305 gives 5, 0,
        // 3, stored as "305" with length 3.
        for (std::size_t n = 0; n < kIntegers; ++n) {
            char16_t digits[4] = {};
            std::size_t length = 0;
            std::size_t v = n;
            do {
                digits[length++] = static_cast<char16_t>(u'0' + v % 10);
                v /= 10;
            } while (v > 0);
            for (std::size_t i = 0; i < length; ++i)
                chars[n * kIntegerStride + i] = digits[length - 1 - i];
            lengths[n] = static_cast<std::uint8_t>(length);
        }
    }
};
constexpr IntegerTexts kIntegerTexts;

constexpr char16_t upperHexDigit(int nibble)
{
    return static_cast<char16_t>(nibble < 10 ? u'0' + nibble : u'A' + nibble - 10);
}

struct HexByteTexts {
    // Three characters a byte, two digits and a null: 0x0A starts at 30 as "0A".
    std::array<char16_t, 256 * 3> chars{};
    constexpr HexByteTexts()
    {
        for (std::size_t b = 0; b < 256; ++b) {
            chars[b * 3] = upperHexDigit(static_cast<int>(b >> 4));
            chars[b * 3 + 1] = upperHexDigit(static_cast<int>(b & 0x0F));
        }
    }
};
constexpr HexByteTexts kHexByteTexts;

// Every pair of bytes makes 640 KB of characters: too many for the program
// image, so they are written on first use, once for the process.
struct HexPairTexts {
    static constexpr std::size_t kStride = 5; // four digits and a null character
    // The array starts zeroed, so the fifth character of each slot stays a null.
    std::unique_ptr<char16_t[]> chars = std::make_unique<char16_t[]>(65536 * kStride);
    HexPairTexts()
    {
        for (std::size_t pair = 0; pair < 65536; ++pair) {
            char16_t *text = &chars[pair * kStride];
            text[0] = upperHexDigit(static_cast<int>(pair >> 12));
            text[1] = upperHexDigit(static_cast<int>((pair >> 8) & 0x0F));
            text[2] = upperHexDigit(static_cast<int>((pair >> 4) & 0x0F));
            text[3] = upperHexDigit(static_cast<int>(pair & 0x0F));
        }
    }
};

const HexPairTexts &hexPairTexts()
{
    static const HexPairTexts texts;
    return texts;
}

constexpr std::size_t kZeroCount = 64;
struct ZeroTexts {
    std::array<char16_t, kZeroCount + 1> chars{};
    constexpr ZeroTexts()
    {
        for (std::size_t i = 0; i < kZeroCount; ++i)
            chars[i] = u'0';
    }
};
constexpr ZeroTexts kZeroTexts;

// fromRawData does not copy, so the characters must outlive every QString made over them; these
// tables last for the whole process.
QString overStatic(const char16_t *chars, std::size_t length)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(chars), static_cast<qsizetype>(length));
}

} // namespace

QString staticSmallInteger(QStringView text)
{
    // A leading zero, as in "007", is refused, so only the way a number is normally written maps
    // to its shared text.
    if (text.isEmpty() || text.size() > 4 || (text.size() > 1 && text[0] == u'0'))
        return {};
    std::size_t n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return {};
        n = n * 10 + static_cast<std::size_t>(c.unicode() - u'0');
    }
    // For "42", n is 42 and the text starts at 210 with length 2.
    return overStatic(&kIntegerTexts.chars[n * kIntegerStride], kIntegerTexts.lengths[n]);
}

QString staticInteger(int n)
{
    const auto i = static_cast<std::size_t>(n);
    return overStatic(&kIntegerTexts.chars[i * kIntegerStride], kIntegerTexts.lengths[i]);
}

QString staticHexByte(std::uint8_t byte) { return overStatic(&kHexByteTexts.chars[byte * 3u], 2); }

QString staticHexPair(std::uint8_t first, std::uint8_t second)
{
    // 0x0A and 0x1B make pair 0x0A1B, whose text "0A1B" starts at five times that.
    const std::size_t pair = std::size_t(first) << 8 | second;
    return overStatic(&hexPairTexts().chars[pair * HexPairTexts::kStride], 4);
}

QString staticZeros(std::size_t count)
{
    if (count == 0 || count > kZeroCount)
        return {};
    // staticZeros(3) starts at 61 and reads the last three zeros, just before the null.
    return overStatic(kZeroTexts.chars.data() + (kZeroCount - count), count);
}

} // namespace scan
