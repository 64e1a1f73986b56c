#pragma once

// Numbers as a culture writes them: digits in groups of three with the culture's group
// separator, and its decimal separator before any decimals. A culture is named the way the
// game names one ("de-DE") or the way a POSIX locale does ("de_DE.UTF-8"); the device's own
// culture comes from the locale variables of the environment.
//
// Only the separators are cultural here: digits stay the ASCII ones and every culture groups
// by three, which covers the cultures the game formats with. A culture this table does not
// know writes numbers the invariant way, 1,234,567.8.

#include <cstdint>
#include <string>
#include <string_view>

namespace zt::platform {

struct NumberCulture {
    std::string name; // "de-DE"; empty for the invariant culture
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";

    friend bool operator==(const NumberCulture&, const NumberCulture&) = default;
};

// The separators of a culture name: by language, with the regions that differ from their
// language ("de-CH", "pt-PT", "es-MX", ...) named apart. The name keeps its given form,
// normalised to "ll-RR"; an unknown or empty name gives the invariant separators.
NumberCulture CultureByName(std::string_view name);

// "de_DE.UTF-8@euro" -> "de-DE", "pt_br" -> "pt-BR", "C" and "POSIX" -> "".
std::string NormaliseCultureName(std::string_view localeName);

// The culture the device formats numbers in: the first of LC_ALL, LC_NUMERIC and LANG that
// is set and not empty.
NumberCulture DeviceCulture();

// The language the device speaks to its user, as a culture name ("ko-KR", "zh-TW", or just
// "ko"): the first entry of LANGUAGE, else the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty. Empty when none is, or when it is the C locale.
std::string DeviceLanguageCulture();

// The number with group separators and no decimals (the "N0" format): 1234567 -> "1,234,567"
// in the invariant culture, "1.234.567" in "de-DE".
std::string FormatNumber(std::int64_t number, const NumberCulture& culture);

// The same with `decimals` digits after the decimal separator (0 to 15, rounded to nearest):
// FormatNumber(1234.5, 2, de-DE) -> "1.234,50". Not-a-number and infinities are written "NaN",
// "Infinity" and "-Infinity".
std::string FormatNumber(double number, int decimals, const NumberCulture& culture);

} // namespace zt::platform
