/*
 * Translates the game's numeric codes into the event names and texts used for balancing, then
 * passes each event to whatever AnalyticsService returns at that moment. Codes are mapped through
 * tables or switches first, and send does the handing over. An unknown theme, language or item
 * type drops the event, whereas an unknown way of playing is still sent, under an error name.
 */
#include "services/AnalyticsManager.h"

#include "board/Enumerations.h"
#include "services/AnalyticsService.h"

#include <string_view>
#include <vector>

namespace zt {
namespace {

// The suffix of the tutorial and game-over events per way of playing; time mode and anything
// else fall under the error names, as the balancing sheets expect.
enum class ModeName { Easy, Hard, Other };

// The result doubles as an index into the name tables of TutorialStatus and GameOverStatus, so the
// order of ModeName and the order of those tables must change together.
ModeName modeName(std::int32_t playTypeMode) {
    if (playTypeMode == static_cast<std::int32_t>(PlayTypeMode::MovesEasy)) {
        return ModeName::Easy;
    }
    if (playTypeMode == static_cast<std::int32_t>(PlayTypeMode::MovesHard)) {
        return ModeName::Hard;
    }
    return ModeName::Other;
}

void send(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsService().LogEvent(name, parameters);
}

} // namespace

std::string AnalyticsManager::ThreeDigits(std::int64_t value) {
    const bool negative = value < 0;
    // Through unsigned so that the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3) {
        // The sign is left out of the width and put in front afterwards: -42 has the digits "42",
        // gains one zero and becomes "-042".
        digits.insert(0, 3 - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::optional<std::string> AnalyticsManager::ThemeName(std::int32_t themeId) {
    switch (themeId) {
    case 0:
        return "White";
    case 1:
        return "Blue";
    case 2:
        return "Gray";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> AnalyticsManager::LanguageName(std::int32_t langId) {
    // The position in this table is the language id, so a new language belongs at the end. With
    // twelve names, ids 0 to 11 are known and 12 yields nothing.
    static constexpr const char* names[] = {"En", "Ja", "Zh_Cn", "Zh_Tw", "Fr", "De",
                                            "Es", "It", "Pt",    "Ko",    "Ru", "Ar"};
    if (langId == -1) {
        return "None";
    }
    if (langId < 0 || langId >= static_cast<std::int32_t>(std::size(names))) {
        return std::nullopt;
    }
    return names[langId];
}

void AnalyticsManager::TutorialStatus(std::int32_t playTypeMode, std::int32_t status) {
    static constexpr const char* names[] = {"Tutorial_MoveEasy", "Tutorial_MoveHard",
                                            "Tutorial_Error"};
    // The status travels as padded text, not as a number: 7 is sent as "007".
    send(names[static_cast<int>(modeName(playTypeMode))], {{"status", ThreeDigits(status)}});
}

void AnalyticsManager::GameOverStatus(std::int32_t playTypeMode, std::int32_t score,
                                      std::int32_t level, std::int32_t coins, std::int32_t moves,
                                      const std::array<std::int32_t, 4>& slider) {
    static constexpr const char* gameOver[] = {"GameOver_MoveEasy", "GameOver_MoveHard",
                                               "GameOver_Error"};
    static constexpr const char* levels[] = {"Level_MoveEasy", "Level_MoveHard", "Level_MoveError"};
    const int mode = static_cast<int>(modeName(playTypeMode));
    send(gameOver[mode], {{"score", score},
                          {"level", level},
                          {"moves", moves},
                          {"coins", coins},
                          {"Color0", slider[0]},
                          {"Color1", slider[1]},
                          {"Color2", slider[2]},
                          {"Color3", slider[3]}});
    // The level goes out a second time as an event of its own, here as text: level 12 is the
    // number 12 in the game-over event and "012" in this one.
    send(levels[mode], {{"Level", ThreeDigits(level)}});
}

void AnalyticsManager::LoadTheme(std::int32_t themeId, std::int32_t colorBlind) {
    const std::optional<std::string> theme = ThemeName(themeId);
    if (!theme) {
        return;
    }
    // Theme and setting are joined into one value, so theme 2 with colorBlind 0 is sent as
    // "Gray_0". The setting itself is not range-checked.
    send("Theme", {{"Type", *theme + "_" + std::to_string(colorBlind)}});
}

void AnalyticsManager::UsedItem(std::int32_t type, std::int32_t count) {
    static constexpr const char* names[] = {"UsedItem_RemoveElement", "UsedItem_AddMoves",
                                            "UsedItem_Hint"};
    // The type indexes the table directly, so this check must come before the lookup; types 0 to 2
    // pass.
    if (type < 0 || type >= static_cast<std::int32_t>(std::size(names))) {
        return;
    }
    send(names[type], {{"count", count}});
}

void AnalyticsManager::GetNotificationCoins(std::int64_t duration) {
    // Hours, though the event calls them days: the sheets were made with this unit.
    send("NotificationGotCoins", {{"Days", std::to_string(duration / 3600)}});
}

void AnalyticsManager::UsedLanguage(std::int32_t langId) {
    const std::optional<std::string> language = LanguageName(langId);
    if (!language) {
        return;
    }
    send("ChangedLanguage", {{"Language", *language}});
}

} // namespace zt
