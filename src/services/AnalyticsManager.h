#pragma once

// The game's analytics events, one operation per thing worth counting: tutorial progress, each
// game over, the theme the menu was built in, item use, daily coins and language changes. It
// keeps no state; each operation builds its event (or two) and hands it to the analytics
// service in use (AnalyticsService.h). Values outside the known ranges send nothing, so a bad
// caller shows up as a missing event rather than a misleading one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zt {

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    // playTypeMode is a PlayTypeMode value; status the tutorial's new status.
    static void TutorialStatus(std::int32_t playTypeMode, std::int32_t status);
    // Once per game over: the way of playing, final score, level, the coins after the bonus,
    // the moves left and the four goal-slider values.
    static void GameOverStatus(std::int32_t playTypeMode, std::int32_t score, std::int32_t level,
                               std::int32_t coins, std::int32_t moves,
                               const std::array<std::int32_t, 4>& slider);
    // The theme (ThemesType) the menu was built in, with the colour-blind setting.
    static void LoadTheme(std::int32_t themeId, std::int32_t colorBlind);
    // type 0 remove a piece, 1 add moves, 2 hint; count is the uses in this game after this one.
    static void UsedItem(std::int32_t type, std::int32_t count);
    // Daily coins were granted after an absence of `duration` seconds.
    static void GetNotificationCoins(std::int64_t duration);
    // langId is a Lang::LangType value (-1 for none chosen).
    static void UsedLanguage(std::int32_t langId);

    // At least three digits, zero-padded after the sign: 5 "005", 1234 "1234", -1 "-001".
    static std::string ThreeDigits(std::int64_t value);
    // "White", "Blue", "Gray"; nothing for an unknown theme.
    static std::optional<std::string> ThemeName(std::int32_t themeId);
    // "En" ... "Ar", "None" for -1; nothing for an unknown language.
    static std::optional<std::string> LanguageName(std::int32_t langId);
};

} // namespace zt
