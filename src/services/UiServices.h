#pragma once

// What the displays and windows need from the language and the sound: a text by its language
// key, a number in the language's format, the language's font and reading direction, and an
// effect sound by kind.
//
// Localisation and sound are their own controllers. They install themselves here with
// SetUiServices when they start; until then the displays speak the built-in English texts, group
// digits with commas, keep their template fonts and play no sound. Everything runs on the frame
// loop's thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// Effect sounds the displays and windows ask for. The numbers are the sound controller's kinds.
enum class UiSound : std::int32_t {
    System = 1, // the click of every button
    Explosion = 2,
    Trailer = 3,
    TraceLine = 4,
    TraceLineCombo = 5,
    PopUp = 6,
    Coin = 7,
    Alarm = 8,
};

struct UiServices {
    std::function<std::string(std::string_view key)> text;
    std::function<std::string(std::int64_t number)> formatNumber;
    // The language's font name, as in the resource path "Fonts/" + name.
    std::function<std::optional<std::string>()> font;
    // Whether the language reads from right to left (rows whose order carries meaning mirror).
    std::function<bool()> rightToLeft;
    std::function<void(UiSound)> playSound;
};

// Installs the services (missing members keep the built-in behaviour) and returns the previous.
UiServices SetUiServices(UiServices services);

std::string UiText(std::string_view key);
std::string UiNumber(std::int64_t number);
std::optional<std::string> UiFont();
// False until a language is installed.
bool UiRightToLeft();
void PlayUiSound(UiSound sound);

// Every backslash followed by "n" becomes a line break, as the language files write them.
std::string RemoveBackSlashEscapeString(std::string_view text);

// The English texts of the keys the presentation shows, for use until a language is installed;
// an unknown key gives the empty text.
std::string BuiltInEnglishText(std::string_view key);

// A caption's label and its value with the language's own punctuation between them
// ("Score: 5", "スコア：5", "Score : 5"), from the text "LabelValue" ("{0}: {1}").
std::string LabelledValue(std::string_view label, std::string_view value);

// 1234567 -> "1,234,567".
std::string GroupedNumber(std::int64_t number);

// "{0}", "{1}", ... in a text become the values in turn, so each language places the numbers
// where they read well. A text without the mark gets the value after a space.
std::string FillIn(std::string text, std::initializer_list<std::string_view> values);

} // namespace zt
