#pragma once

// Everything the game keeps between plays apart from the game in progress and the best scores:
// sound switches and volumes, language and theme, coins, a few times, the colour-blind signs,
// play counters, tutorial progress, the review-prompt count, light quality per theme and the
// state of each achievement. The field order is the key order of the stored JSON text.

#include "platform/JsonFwd.h"

#include <array>
#include <cstdint>

namespace zt {

struct ConfigData {
    enum class SwitchType : std::int32_t { Off = 0, On = 1 };

    // What the entries of Reserve hold; the rest are reserved and stay 0.
    enum class ReserveType : std::int32_t {
        ReviewCount = 0,
        LightQualityCandy = 1,
        LightQualitySpace = 2,
        LightQualityBlack = 3,
        // The number of the last game over whose coins and play count are stored, and of the
        // last one whose rewarded video paid (play/GameOverLedger.h).
        LastSettledGameOver = 4,
        LastPaidVideo = 5,
    };

    static constexpr std::size_t kCountPlayEntries = 10;
    static constexpr std::size_t kTutorialEntries = 20;
    // Tutorial[p] is the status of way of playing p, Tutorial[p + 5] its completed status.
    static constexpr std::size_t kCompletedTutorialOffset = 5;
    static constexpr std::size_t kReserveEntries = 20;
    static constexpr std::size_t kAchieveEntries = 60;

    std::int32_t Ver = 0;
    SwitchType IsOnSfx = SwitchType::On;
    SwitchType IsOnBgm = SwitchType::On;
    float VolumeSfx = -15.0f; // decibels on the mixer, -80 to 0
    float VolumeBgm = -15.0f;
    std::int32_t LangId = -1; // a language, -1 until one is chosen
    std::int32_t SkinId = 0;  // the theme
    std::int32_t Coin = 0;
    std::int64_t TimeInit = 0;     // seconds since 1970 UTC, when the record was last cleared
    std::int64_t TimeLastPlay = 0; // when the last game ended
    std::int64_t TimeLastMenu = 0; // when the menu was last left; 0 once its daily coins came
    std::int32_t Sign = 1;         // colour-blind signs shown when nonzero
    std::array<std::int32_t, kCountPlayEntries> CountPlay{};
    std::array<std::int32_t, kTutorialEntries> Tutorial{};
    std::array<std::int32_t, kReserveEntries> Reserve{};
    std::array<std::int32_t, kAchieveEntries> Achieve{}; // -1 not earned, 0 earned, 1 reported

    // A new record is a cleared one, started now.
    ConfigData() { ClearData(); }

    // Every field to its default; TimeInit to the current time.
    void ClearData();

    bool CanPlayBGM() const { return IsOnBgm == SwitchType::On; }
    bool CanPlaySfx() const { return IsOnSfx == SwitchType::On; }
    void AddCountPlay(std::int32_t playCountType);

    // A dump of the scalars, the play counters and the tutorial entries to the log.
    void ShowConfigData() const;

    bool operator==(const ConfigData&) const = default;
};

platform::Json ToJson(const ConfigData& data);
bool FromJson(const platform::Json& json, ConfigData& data);

} // namespace zt
