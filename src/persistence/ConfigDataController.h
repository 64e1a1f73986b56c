#pragma once

// Owns the settings and progress record for the whole run: loads it with recovery from the
// backup file, saves it, and offers the accessors through which the rest of the game reads and
// changes it. Every successful load replaces Data, so a change made in memory must be saved
// before another part of the game loads the record again.

#include "board/Vocabulary.h"
#include "persistence/ConfigData.h"
#include "persistence/RecordSource.h"
#include "persistence/SingleInstance.h"

#include <cstdint>
#include <string>

namespace zt {

class ConfigDataController : public SingleInstance<ConfigDataController> {
public:
    // Paths in the given folder and a cleared record; no file is read until LoadData.
    ConfigDataController(const std::string& folder, std::string key);

    ConfigData Data;
    std::string FilePath;
    std::string FileBackUpPath;

    // True when the main file was read, or when it was damaged (whatever the backup gave); false
    // when there was none. Either way the record holds usable values, so a caller that only reads
    // them discards the answer.
    [[nodiscard]] bool LoadData();
    [[nodiscard]] bool LoadBackUpData();
    [[nodiscard]] bool SaveData();
    [[nodiscard]] bool SaveBackUpData();

    bool CanPlayBGM() const { return Data.CanPlayBGM(); }
    bool CanPlaySfx() const { return Data.CanPlaySfx(); }
    float GetVolumeSfx() const { return Data.VolumeSfx; }
    float GetVolumeBgm() const { return Data.VolumeBgm; }
    void SetVolumeSfx(float volume) { Data.VolumeSfx = volume; }
    void SetVolumeBgm(float volume) { Data.VolumeBgm = volume; }
    std::int32_t GetLangId() const { return Data.LangId; }
    void SetLangId(std::int32_t langId) { Data.LangId = langId; }
    std::int32_t GetSkinId() const { return Data.SkinId; }
    void SetSkinId(std::int32_t skinId) { Data.SkinId = skinId; }

    // Counters per way of playing (a PlayTypeMode value).
    void AddCountPlay(std::int32_t playCountType) { Data.AddCountPlay(playCountType); }
    std::int32_t GetCountPlay(std::int32_t playCountType) const;
    std::int32_t AllCountPlay() const;

    // Coins never go below 0, and stop at the largest 32-bit count instead of wrapping.
    std::int32_t GetCoin() const { return Data.Coin; }
    void SetCoin(std::int32_t coin) { Data.Coin = coin; }
    std::int32_t AddCoin(std::int32_t coin);
    std::int32_t AddCoinForCoins(std::int32_t coin) { return AddCoin(coin); }
    std::int32_t RemoveCoin(std::int32_t coin);

    // The daily coins of an absence from the menu: granted once TimeLastMenu is back to 0.
    void GotCoin() { Data.TimeLastMenu = 0; }
    bool WasGotCoin() const { return Data.TimeLastMenu <= 0; }
    void SetTimeLastPlay();
    void SetTimeLastMenu();
    std::int64_t GetTimeInit() const { return Data.TimeInit; }
    std::int64_t GetTimeLastPlay() const { return Data.TimeLastPlay; }
    std::int64_t GetTimeLastMenu() const { return Data.TimeLastMenu; }

    // A stored step past the tutorial's last step reads as TutorialStatus::End (-1). A pair
    // that is no way of playing has no tutorial: it reads as End and is never written.
    std::int32_t GetTutorialStatus(PlayType playType, PlayMode playMode) const;
    std::int32_t GetCompletedTutorialStatus(PlayType playType, PlayMode playMode) const;
    void SetTutorialStatus(PlayType playType, PlayMode playMode, std::int32_t tutorialStatus,
                           std::int32_t completedTutorialStatus);
    // The moves-easy tutorial has not ended yet.
    bool IsFirstPlay() const;

    void SetSign(bool shouldShowSing) { Data.Sign = shouldShowSing ? 1 : 0; }
    bool GetSign() const { return Data.Sign != 0; }

    // Per theme (0 candy, 1 space, 2 black); any other theme uses the candy entry. The value is
    // stored and read as it is; LightQuality's own reader decides what an odd value means.
    std::int32_t GetLightQuality(std::int32_t themeId) const;
    void SetLightQuality(std::int32_t lightQuality, std::int32_t themeId);

    // Marks an achievement earned (0) and, once, reported (1).
    void SetAchievements(std::int32_t idx);
    bool CheckSendAchievement(std::int32_t idx);

    // The review prompt comes once, past level 4, whatever the way of playing.
    bool CanShowReview(std::int32_t playTypeMode, std::int32_t levelCount) const;
    void SetReviewCount();
    std::int32_t GetReviewCount() const;

    // Where Data came from; a backup is written only from a record that descends from a
    // readable file (RecordSource.h).
    RecordSource Source() const { return lineage_.Source(); }

private:
    static std::size_t lightQualityIndex(std::int32_t themeId);
    // The Tutorial index of a way of playing, or -1 for a pair that is none.
    static std::int32_t tutorialIndex(PlayType playType, PlayMode playMode);
    std::int32_t tutorialEntry(PlayType playType, PlayMode playMode, std::size_t offset) const;

    std::string key_;
    RecordLineage lineage_;
};

} // namespace zt
