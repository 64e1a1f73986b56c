#include "engine/sdl/RightToLeft.h"

#include "engine/sdl/Utf8.h"

#include <algorithm>
#include <vector>

namespace zt::engine::sdl {
namespace {

enum class Kind { RightToLeft, LeftToRight, Neutral };

bool between(char32_t c, char32_t from, char32_t to) {
    return c >= from && c <= to;
}

Kind kindOf(char32_t c) {
    if (between(c, 0x0590, 0x08FF) || between(c, 0xFB1D, 0xFDFF) || between(c, 0xFE70, 0xFEFF)) {
        // Arabic-Indic digits sit inside the Arabic block but read left to right.
        if (between(c, 0x0660, 0x0669) || between(c, 0x06F0, 0x06F9)) {
            return Kind::LeftToRight;
        }
        return Kind::RightToLeft;
    }
    // The marks that writers put in to settle a sign's side ("\u200E+2" keeps the plus before
    // the two).
    if (c == 0x200E) {
        return Kind::LeftToRight;
    }
    if (c == 0x200F) {
        return Kind::RightToLeft;
    }
    // Letters beyond ASCII read left to right; the multiplication and division signs and the
    // punctuation, arrows and symbols from U+2000 on are neutral.
    const bool sign = c == 0x00D7 || c == 0x00F7 || between(c, 0x2000, 0x2BFF);
    if (between(c, '0', '9') || between(c, 'A', 'Z') || between(c, 'a', 'z') ||
        (c >= 0x00C0 && !sign)) {
        return Kind::LeftToRight;
    }
    return Kind::Neutral;
}

// A bracket inside a reversed run is swapped for its partner: the right-to-left shaper mirrors
// brackets, and the two turns together leave "(beta)" reading as it was written.
char32_t partner(char32_t c) {
    switch (c) {
    case U'(':
        return U')';
    case U')':
        return U'(';
    case U'[':
        return U']';
    case U']':
        return U'[';
    case U'{':
        return U'}';
    case U'}':
        return U'{';
    case U'<':
        return U'>';
    case U'>':
        return U'<';
    default:
        return c;
    }
}

bool isDigit(char32_t c) {
    return between(c, '0', '9') || between(c, 0x0660, 0x0669) || between(c, 0x06F0, 0x06F9);
}

// A sign written straight before a number ("+2", "×3", "-5") is read with the number: the game
// shows such counts as a unit, and left neutral the sign would land on the number's far side.
bool isSignOfNumber(char32_t c) {
    return c == U'+' || c == U'-' || c == 0x2212 || c == 0x00D7;
}

std::vector<Kind> kindsOf(const std::u32string& line) {
    std::vector<Kind> kinds(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        kinds[i] = kindOf(line[i]);
        if (kinds[i] == Kind::Neutral && isSignOfNumber(line[i]) && i + 1 < line.size() &&
            isDigit(line[i + 1])) {
            kinds[i] = Kind::LeftToRight;
        }
    }
    return kinds;
}

void reverseLeftToRightRuns(std::u32string& line) {
    const std::vector<Kind> kinds = kindsOf(line);
    std::size_t i = 0;
    while (i < line.size()) {
        if (kinds[i] != Kind::LeftToRight) {
            ++i;
            continue;
        }
        // The run reaches the last left-to-right character before the next right-to-left one;
        // neutrals between two left-to-right characters ("12 340", "a, b") belong to it.
        std::size_t end = i;
        for (std::size_t j = i; j < line.size() && kinds[j] != Kind::RightToLeft; ++j) {
            if (kinds[j] == Kind::LeftToRight) {
                end = j;
            }
        }
        std::reverse(line.begin() + static_cast<std::ptrdiff_t>(i),
                     line.begin() + static_cast<std::ptrdiff_t>(end + 1));
        std::transform(line.begin() + static_cast<std::ptrdiff_t>(i),
                       line.begin() + static_cast<std::ptrdiff_t>(end + 1),
                       line.begin() + static_cast<std::ptrdiff_t>(i), partner);
        i = end + 1;
    }
}

} // namespace

std::string PrepareRightToLeft(std::string_view utf8) {
    const std::u32string chars = DecodeUtf8(utf8);
    std::u32string out;
    out.reserve(chars.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i] == U'\n') {
            std::u32string line = chars.substr(start, i - start);
            reverseLeftToRightRuns(line);
            out += line;
            if (i < chars.size()) {
                out += U'\n';
            }
            start = i + 1;
        }
    }
    return EncodeUtf8(out);
}

} // namespace zt::engine::sdl
