#include "server/api/AccountName.h"

#include <cstdint>
#include <optional>

namespace zt::server {
namespace {

// The next code point of valid UTF-8 (no overlong form, no surrogate, at most U+10FFFF), or
// none; at moves past it.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t point = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2, point = lead & 0x1f, smallest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, point = lead & 0x0f, smallest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, point = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            return std::nullopt;
        }
        point = (point << 6) | (byte(at + i) & 0x3f);
    }
    if (point < smallest || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
        return std::nullopt;
    }
    at += length;
    return point;
}

struct Range {
    char32_t first;
    char32_t last;
};

// Blocks outside ASCII that hold no letters or digits a name needs.
constexpr Range kNotLetters[] = {
    {0x0080, 0x00bf},    // C1 controls, no-break space, Latin-1 punctuation and signs
    {0x00d7, 0x00d7},    // multiplication sign
    {0x00f7, 0x00f7},    // division sign
    {0x2000, 0x2bff},    // spaces, punctuation, bidi controls, symbols, arrows, dingbats
    {0x2e00, 0x2e7f},    // supplemental punctuation
    {0x3000, 0x303f},    // CJK spaces and punctuation
    {0xd800, 0xf8ff},    // surrogates and private use
    {0xfe00, 0xfe6f},    // variation selectors, vertical and small forms
    {0xfeff, 0xfeff},    // byte order mark
    {0xff00, 0xff0f},    // fullwidth punctuation
    {0xff1a, 0xff20},    //
    {0xff3b, 0xff40},    //
    {0xff5b, 0xff65},    //
    {0xfff0, 0xffff},    // specials
    {0x1f000, 0x1faff},  // emoji and pictographs
    {0xe0000, 0x10ffff}, // tags, variation selectors, private use planes
};

bool isNameCharacter(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '_' || c == '-' || c == '.';
    }
    for (const Range& range : kNotLetters) {
        if (c >= range.first && c <= range.last) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string CheckAccountName(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    if (name.front() == ' ' || name.back() == ' ') {
        return "the name starts or ends with a space";
    }
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size();) {
        const std::optional<char32_t> c = nextCodePoint(name, at);
        if (!c) {
            return "the name is not UTF-8 text";
        }
        if (++characters > kNameMaxCharacters) {
            return "the name is longer than 16 characters";
        }
        if (!isNameCharacter(*c)) {
            return "the name may hold only letters, digits, spaces, '_', '-' and '.'";
        }
    }
    return {};
}

} // namespace zt::server
