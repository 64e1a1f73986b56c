/*
 * Formats numbers with a culture's separators and works out which culture applies. A locale name,
 * given by the caller or taken from the environment, is first normalised, then looked up in a
 * fixed table by its full name and after that by its language alone. The resulting NumberCulture
 * is handed to the FormatNumber overloads, which group the whole digits and put the sign on last.
 * Nothing here changes the process's locale.
 */
#include "platform/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace zt::platform {
namespace {

// A no-break space, so that a grouped number never breaks across two lines of a label; every
// font the game draws with has it.
constexpr std::string_view kSpaceGroup = "\u00A0";
constexpr std::string_view kApostropheGroup = "\u2019";

struct Separators {
    std::string_view key; // a language ("de") or a language with its region ("de-CH")
    std::string_view group;
    std::string_view decimal;
};

// The size must equal the number of rows. A spare row would have an empty key, which matches the
// empty name and would replace the invariant separators with empty ones. Row order does not
// matter, since keys are unique and compared whole.
constexpr std::array<Separators, 44> kSeparators{{
    // Groups with a dot, decimals after a comma.
    {"de", ".", ","},
    {"es", ".", ","},
    {"it", ".", ","},
    {"pt", ".", ","},
    {"nl", ".", ","},
    {"id", ".", ","},
    {"tr", ".", ","},
    {"da", ".", ","},
    {"el", ".", ","},
    {"ro", ".", ","},
    {"hr", ".", ","},
    {"sl", ".", ","},
    {"sr", ".", ","},
    {"vi", ".", ","},
    // Groups with a space, decimals after a comma.
    {"fr", kSpaceGroup, ","},
    {"ru", kSpaceGroup, ","},
    {"uk", kSpaceGroup, ","},
    {"be", kSpaceGroup, ","},
    {"pl", kSpaceGroup, ","},
    {"cs", kSpaceGroup, ","},
    {"sk", kSpaceGroup, ","},
    {"hu", kSpaceGroup, ","},
    {"bg", kSpaceGroup, ","},
    {"sv", kSpaceGroup, ","},
    {"fi", kSpaceGroup, ","},
    {"nb", kSpaceGroup, ","},
    {"nn", kSpaceGroup, ","},
    {"no", kSpaceGroup, ","},
    {"lt", kSpaceGroup, ","},
    {"lv", kSpaceGroup, ","},
    {"et", kSpaceGroup, ","},
    {"pt-PT", kSpaceGroup, ","},
    // Groups with a comma, decimals after a dot.
    {"en", ",", "."},
    {"ja", ",", "."},
    {"zh", ",", "."},
    {"ko", ",", "."},
    {"ar", ",", "."},
    {"he", ",", "."},
    {"th", ",", "."},
    {"es-MX", ",", "."},
    {"es-US", ",", "."},
    // Switzerland groups with an apostrophe.
    {"de-CH", kApostropheGroup, "."},
    {"it-CH", kApostropheGroup, "."},
    {"fr-CH", kSpaceGroup, ","},
}};

const Separators* findSeparators(std::string_view key) {
    for (const Separators& entry : kSeparators) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

std::string firstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

// Digit groups of three from the right.
std::string groupDigits(std::string_view digits, std::string_view separator) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The count of digits still to come decides: in "1234567" a separator goes before index 1
        // (6 left) and index 4 (3 left). The i > 0 test keeps "123" from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += separator;
        }
        out += digits[i];
    }
    return out;
}

} // namespace

std::string NormaliseCultureName(std::string_view localeName) {
    // Cuts off the encoding and modifier; without either, end is npos and substr keeps the whole
    // name.
    const std::size_t end = localeName.find_first_of(".@");
    std::string_view base = localeName.substr(0, end);
    if (base == "C" || base == "POSIX") {
        return {};
    }
    std::string name;
    bool inRegion = false;
    for (char c : base) {
        if (c == '_' || c == '-') {
            if (inRegion) {
                break; // a script or variant after the region is not ours to keep
            }
            inRegion = true;
            name += '-';
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        // Any other character makes the whole name unusable, so the caller gets the invariant
        // culture instead of a half-read name.
        if (!std::isalnum(u)) {
            return {};
        }
        name += static_cast<char>(inRegion ? std::toupper(u) : std::tolower(u));
    }
    if (name.empty() || name.front() == '-') {
        return {};
    }
    // A separator with nothing after it, as in "de_", leaves "de-"; the dash is dropped so that
    // the name is plain "de".
    if (name.back() == '-') {
        name.pop_back();
    }
    return name;
}

NumberCulture CultureByName(std::string_view name) {
    NumberCulture culture;
    culture.name = NormaliseCultureName(name);
    const std::string language = culture.name.substr(0, culture.name.find('-'));
    // The full name goes first so that a region can override its language: "de-CH" finds its own
    // row, while "de-AT" has none and takes the dots of "de".
    const Separators* found = findSeparators(culture.name);
    if (found == nullptr) {
        found = findSeparators(language);
    }
    // With no row found, the defaults of NumberCulture stay in place, but the name is kept.
    if (found != nullptr) {
        culture.groupSeparator = std::string(found->group);
        culture.decimalSeparator = std::string(found->decimal);
    }
    return culture;
}

NumberCulture DeviceCulture() {
    return CultureByName(firstSetVariable({"LC_ALL", "LC_NUMERIC", "LANG"}));
}

std::string DeviceLanguageCulture() {
    std::string languages = firstSetVariable({"LANGUAGE"});
    // LANGUAGE may list several languages separated by colons: "de:en" gives "de". An entry that
    // normalises to nothing, such as "C", falls through to the locale variables below.
    languages = languages.substr(0, languages.find(':'));
    if (!languages.empty()) {
        if (std::string name = NormaliseCultureName(languages); !name.empty()) {
            return name;
        }
    }
    return NormaliseCultureName(firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::string FormatNumber(std::int64_t number, const NumberCulture& culture) {
    // Through unsigned so that the lowest value has a magnitude too.
    const std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    const std::string grouped = groupDigits(std::to_string(magnitude), culture.groupSeparator);
    return number < 0 ? "-" + grouped : grouped;
}

std::string FormatNumber(double number, int decimals, const NumberCulture& culture) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number < 0 ? "-Infinity" : "Infinity";
    }
    // The upper bound also keeps the text within the buffer: the largest double has 309 whole
    // digits, which with the point and 15 decimals makes 325 characters.
    decimals = std::clamp(decimals, 0, 15);
    // to_chars ignores the process's locale, unlike printf.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            std::fabs(number), std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return "NaN";
    }
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    // With zero decimals to_chars writes no point, so point is npos, all the text is grouped and
    // no decimal separator is added.
    const std::size_t point = text.find('.');
    std::string out = groupDigits(text.substr(0, point), culture.groupSeparator);
    if (point != std::string_view::npos) {
        out += culture.decimalSeparator;
        out += text.substr(point + 1);
    }
    // A value that rounds to zero is written without a sign.
    const bool allZero = text.find_first_not_of("0.") == std::string_view::npos;
    // The sign was removed by fabs and returns here: with two decimals -0.004 gives "0.00" and
    // -0.006 gives "-0.01".
    return number < 0 && !allZero ? "-" + out : out;
}

} // namespace zt::platform
