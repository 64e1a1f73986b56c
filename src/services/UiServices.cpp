#include "services/UiServices.h"

#include <array>
#include <utility>

namespace zt {

namespace {

UiServices& installed() {
    static UiServices services;
    return services;
}

struct KeyText {
    std::string_view key;
    std::string_view text;
};

// Only the keys this folder shows; the language files carry the full set.
constexpr std::array<KeyText, 22> kEnglish{{
    {"GameOver_Level", "Level"},
    {"GameOver_Score", "Score"},
    {"LabelValue", "{0}: {1}"},
    {"Combo", "Combo"},
    {"Start", "Start!"},
    {"TM_Time_TimeLimit", "You have 60 seconds.\\nBe quick!"},
    {"TM_Time_MakeCombos", "Make combos\\nto gain extra time!"},
    {"TM_Time_LevelUp1", "Reach the goal points\\nto level up!"},
    {"TM_Time_LevelUp2", "Level up\\nfor bonus points!"},
    {"TM_GetHighestScore", "Go for\\nyour highest score!"},
    {"TM_LastMessage", "Well done!"},
    {"TM_GetCoins", "You got coins\\nfor finishing the tutorial."},
    {"NF_Message_GotCoins", "You got coins\\nfor coming back!"},
    {"PauseButton", "Pause"},
    {"Item_Remove", "Remove"},
    {"Item_AddMoves", "+2 Moves"},
    {"Item_Hint", "Hint"},
    {"Item_UseConfirm", "Use this item?"},
    {"OK", "OK"},
    {"Cancel", "Cancel"},
    {"GameOver_Title", "Game Over"},
    {"Loading", "Loading..."},
}};

} // namespace

UiServices SetUiServices(UiServices services) {
    return std::exchange(installed(), services);
}

std::string BuiltInEnglishText(std::string_view key) {
    for (const auto& entry : kEnglish) {
        if (entry.key == key) {
            return std::string(entry.text);
        }
    }
    return {};
}

std::string LabelledValue(std::string_view label, std::string_view value) {
    std::string text = UiText("LabelValue");
    // A language file without the text (it reads as its key) or with a broken one reads as the
    // English form.
    if (text.find("{0}") == std::string::npos || text.find("{1}") == std::string::npos) {
        text = "{0}: {1}";
    }
    // The value first: a label holding "{1}" itself stays as it is.
    text.replace(text.find("{1}"), 3, value);
    text.replace(text.find("{0}"), 3, label);
    return text;
}

std::string GroupedNumber(std::int64_t number) {
    const bool negative = number < 0;
    // Through unsigned so that the lowest value has a magnitude too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string UiText(std::string_view key) {
    const auto& services = installed();
    return services.text ? services.text(key) : BuiltInEnglishText(key);
}

std::string UiNumber(std::int64_t number) {
    const auto& services = installed();
    return services.formatNumber ? services.formatNumber(number) : GroupedNumber(number);
}

std::optional<std::string> UiFont() {
    const auto& services = installed();
    return services.font ? services.font() : std::nullopt;
}

bool UiRightToLeft() {
    const auto& services = installed();
    return services.rightToLeft ? services.rightToLeft() : false;
}

void PlayUiSound(UiSound sound) {
    const auto& services = installed();
    if (services.playSound) {
        services.playSound(sound);
    }
}

std::string RemoveBackSlashEscapeString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FillIn(std::string text, std::initializer_list<std::string_view> values) {
    std::size_t index = 0;
    for (const std::string_view value : values) {
        std::string mark = "{";
        mark.append(std::to_string(index++)).push_back('}');
        const std::size_t at = text.find(mark);
        std::string filled;
        if (at == std::string::npos) {
            filled.append(text).append(" ").append(value);
        } else {
            filled.append(text, 0, at).append(value).append(text, at + mark.size());
        }
        text = std::move(filled);
    }
    return text;
}

} // namespace zt
