/*
 * Reverses the left-to-right runs of each line, so that numbers and Latin words read correctly
 * once the whole line is laid out from right to left. The text is decoded to code points, since
 * reversing bytes would tear characters apart, then handled line by line and encoded again.
 * Right-to-left characters keep their order.
 */
#include "engine/sdl/RightToLeft.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zt::engine::sdl {
namespace {

enum class Kind { RightToLeft, LeftToRight, Neutral };

bool between(char32_t c, char32_t from, char32_t to) {
    return c >= from && c <= to;
}

Kind kindOf(char32_t c) {
    // These ranges must be tested first, because the catch-all from 0x00C0 below would claim them
    // as left-to-right.
    if (between(c, 0x0590, 0x08FF) || between(c, 0xFB1D, 0xFDFF) || between(c, 0xFE70, 0xFEFF)) {
        // Arabic-Indic digits sit inside the Arabic block but read left to right.
        if (between(c, 0x0660, 0x0669) || between(c, 0x06F0, 0x06F9)) {
            return Kind::LeftToRight;
        }
        return Kind::RightToLeft;
    }
    if (between(c, '0', '9') || between(c, 'A', 'Z') || between(c, 'a', 'z') || c >= 0x00C0) {
        return Kind::LeftToRight;
    }
    // Spaces, ASCII punctuation and signs below 0x00C0 take their side from their neighbours.
    return Kind::Neutral;
}

// Decodes UTF-8; a malformed byte stands for itself (as U+FFFD would, but keeps its length).
std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length; a stray continuation byte gives 0.
        int length = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        // Also catches a sequence cut off by the end of the text. Only one byte is skipped, so
        // decoding resumes at the very next one.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits, and each further byte adds six: C3 A9 gives 3, then 3 *
        // 64 + 0x29 = 0xE9.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            c = (c << 6) |
                (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void reverseLeftToRightRuns(std::vector<char32_t>& line) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (kindOf(line[i]) != Kind::LeftToRight) {
            ++i;
            continue;
        }
        // The run reaches the last left-to-right character before the next right-to-left one;
        // neutrals between two left-to-right characters ("12 340", "a, b") belong to it.
        std::size_t end = i;
        // The scan looks past neutrals, but the end moves only on a left-to-right character, so in
        // "abc, " before a Hebrew word the comma and space stay outside the run.
        for (std::size_t j = i; j < line.size() && kindOf(line[j]) != Kind::RightToLeft; ++j) {
            if (kindOf(line[j]) == Kind::LeftToRight) {
                end = j;
            }
        }
        // The end is inclusive, hence the + 1. "12 340" becomes "043 21".
        std::reverse(line.begin() + static_cast<std::ptrdiff_t>(i),
                     line.begin() + static_cast<std::ptrdiff_t>(end + 1));
        i = end + 1;
    }
}

} // namespace

std::string PrepareRightToLeft(std::string_view utf8) {
    std::vector<char32_t> chars = decode(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t start = 0;
    // Runs one step past the last character, so a final line without a newline is handled too.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i] == U'\n') {
            std::vector<char32_t> line(chars.begin() + static_cast<std::ptrdiff_t>(start),
                                       chars.begin() + static_cast<std::ptrdiff_t>(i));
            reverseLeftToRightRuns(line);
            for (char32_t c : line) {
                encode(c, out);
            }
            // Newlines are written only where the input had one, never after the final line.
            if (i < chars.size()) {
                out += '\n';
            }
            start = i + 1;
        }
    }
    return out;
}

} // namespace zt::engine::sdl
