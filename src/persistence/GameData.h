#pragma once

// The game in progress: the board, the snapshot of the best path so far and the counters the
// play controller needs to go on exactly where it stopped. A field holding -1 was not saved;
// every restore falls back field by field to the value of a fresh game. The field order is the
// key order of the stored JSON text.

#include "board/Vocabulary.h"
#include "platform/JsonFwd.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zt {

struct GameData {
    // Board arrays are row-major: the cell in 1-based (r, c) is entry (r - 1) * 6 + (c - 1).
    static constexpr std::size_t kCells = static_cast<std::size_t>(RowMax) * ColMax;
    static constexpr std::size_t kSliderEntries = 4;
    static constexpr std::size_t kUsedItemsEntries = 20;
    static constexpr std::size_t kAdsEntries = 10;
    static constexpr std::size_t kAchieveEntries = 60;
    static constexpr std::size_t kYobiEntries = 10;

    using Cells = std::array<ElementData, kCells>;

    Cells Element;
    std::int32_t SceneId = -1;
    std::int32_t PlayType = -1;
    std::int32_t PlayMode = -1;
    std::int32_t PlayTime = -1; // never written; a reader takes -1 as 0
    std::int32_t MaxElement = -1;
    std::int32_t MaxElementType = -1; // element type - 1
    std::int32_t AutoPlay = -1;
    std::int32_t Status = -1; // the GameStatus at the save, ItemHint while a hint was in use
    std::int32_t Reason = -1;
    std::int32_t LevelCount = -1;
    std::int32_t Score = -1;
    std::int32_t Coins = -1;
    std::int32_t MovesCount = -1;
    std::int32_t RestOfTime = -1;
    std::int32_t Tutorial = -1;
    std::int32_t CompTutorial = -1;
    std::array<std::int32_t, kSliderEntries> SliderValue{};
    std::array<std::int32_t, kUsedItemsEntries> UsedItemsCount{};
    // Ads[0]: the number of the game over the game ended with (play/GameOverLedger.h), -1 while it
    // goes on; the rest reserved, -1.
    std::array<std::int32_t, kAdsEntries> Ads{};
    std::array<std::int32_t, kAchieveEntries> Achieve{};
    std::array<std::int32_t, kYobiEntries> Yobi{}; // reserved, stays -1
    Cells SnapShotElement;
    std::vector<ElementData> SnapShotTracedElementList;
    std::int32_t SnapShotPoints = 0;
    std::int64_t EndTime = 0;  // seconds since 1970 UTC at the save
    std::int64_t Duration = 0; // the daily-coin interval at the save, in seconds

    GameData() { ClearData(); }

    // Every field to its cleared value; both boards to empty cells that know their place.
    void ClearData();

    // New cells copied from the path, without their search marks and selection.
    void SetSnapShotTracedElementList(const std::vector<ElementData>& snapShotList);

    bool operator==(const GameData&) const = default;
};

// A board cell's place, piece and points go into the record; its search marks and selection
// (State, Selected) belong to the running game and are left as `to` has them.
void CopySavedFields(const ElementData& from, ElementData& to);

platform::Json ToJson(const ElementData& cell);
bool ReadValue(const platform::Json& json, ElementData& cell);

platform::Json ToJson(const GameData& data);
bool FromJson(const platform::Json& json, GameData& data);

} // namespace zt
