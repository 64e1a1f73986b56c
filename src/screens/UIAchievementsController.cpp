#include "screens/UIAchievementsController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "persistence/RankingDataController.h"
#include "persistence/ScoreDataController.h"
#include "screens/ScreenServices.h"
#include "services/AchievementInfo.h"
#include "services/UiServices.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zt {
namespace {

constexpr std::array<PlayTypeMode, 3> LevelTabModes{PlayTypeMode::MovesEasy,
                                                    PlayTypeMode::MovesHard, PlayTypeMode::Time};
constexpr float RowWidth = 300.0f;
constexpr float RowHeight = 37.0f;
constexpr float RowStep = 39.0f;
constexpr float ProgressWidth = 80.0f;
constexpr engine::Color EarnedStar{1.0f, 0.78f, 0.24f, 1.0f};

// Which series an index belongs to, and its step in it.
struct Place {
    PlayTypeMode mode = PlayTypeMode::None; // None for the combo achievements
    std::int32_t step = 0;
};

// Tests the index against each level series, a range of LevelSteps indices from its start. The
// third index of the Time series gives Time with step 2. An index outside all three series counts
// as a combo and keeps its own number as the step.
Place placeOf(std::int32_t index) {
    for (const PlayTypeMode mode : LevelTabModes) {
        // Dereferenced without a test, so LevelSeriesStart must have a start for each mode in
        // LevelTabModes.
        const std::int32_t start = *LevelSeriesStart(mode);
        if (index >= start && index < start + AchievementInfo::LevelSteps) {
            return {mode, index - start};
        }
    }
    return {PlayTypeMode::None, index};
}

std::string modeName(PlayTypeMode mode) {
    switch (mode) {
    case PlayTypeMode::MovesEasy:
        return ScreenText("Menu_PlayEasyMoves");
    case PlayTypeMode::MovesHard:
        return ScreenText("Menu_PlayHardMoves");
    // Stands for Time; callers pass one of the three level modes, never None.
    default:
        return ScreenText("Menu_PlayTime");
    }
}

// Needs a place with a level mode, since the step of a combo place is a plain index and not a
// position in a threshold list.
std::int32_t levelNeeded(Place place) {
    return LevelThresholds(place.mode)[static_cast<std::size_t>(place.step)];
}

} // namespace

std::string AchievementTitle(std::int32_t index) {
    const Place place = placeOf(index);
    if (place.mode != PlayTypeMode::None) {
        return ScreenText("Game_Level") + " " + std::to_string(levelNeeded(place));
    }
    // Indices count from 0 and the shown numbers from 1, so index 2 reads as combo 3. The cube
    // combos start again at 1: index ComboCount is the first of them.
    if (index < AchievementInfo::ComboCount) {
        return ScreenText("Combo") + " " + std::to_string(index + 1);
    }
    return ScreenText("Ach_CubeCombo") + " " +
           std::to_string(index - AchievementInfo::ComboCount + 1);
}

std::string AchievementCondition(std::int32_t index) {
    const Place place = placeOf(index);
    if (place.mode != PlayTypeMode::None) {
        return FillIn(ScreenText("Ach_LevelCond"),
                      {std::to_string(levelNeeded(place)), modeName(place.mode)});
    }
    if (index < AchievementInfo::ComboCount) {
        return FillIn(ScreenText("Ach_ComboCond"), {std::to_string(index + 1)});
    }
    return FillIn(ScreenText("Ach_CubeComboCond"),
                  {std::to_string(index - AchievementInfo::ComboCount + 1)});
}

std::vector<std::string> UIAchievementsController::tabNames() const {
    return {"TabCombo", "TabEasy", "TabHard", "TabTime"};
}

std::vector<std::int32_t> UIAchievementsController::CurrentEntries() const {
    std::vector<std::int32_t> entries;
    if (CurrentTab() == 0) {
        // One run covers both kinds of combo, because the cube combos directly follow the plain
        // ones.
        for (std::int32_t i = 0; i < AchievementInfo::ComboCount + AchievementInfo::CubeComboCount;
             ++i) {
            entries.push_back(i);
        }
        return entries;
    }
    // Tab 0 has returned above, so the subtraction cannot wrap around. Tab 1 gives position 0,
    // MovesEasy, and tab 3 gives position 2, Time; a higher tab would stay at Time.
    const std::size_t mode = std::min(CurrentTab() - 1, LevelTabModes.size() - 1);
    const std::int32_t start = *LevelSeriesStart(LevelTabModes[mode]);
    for (std::int32_t step = 0; step < AchievementInfo::LevelSteps; ++step) {
        entries.push_back(start + step);
    }
    return entries;
}

void UIAchievementsController::setLanguage() {
    SetScreenLabel(part("Title"), ScreenText("Menu_Achievements"));
    SetScreenLabel(labelOf("TabCombo"), ScreenText("Combo"));
    SetScreenLabel(labelOf("TabEasy"), modeName(PlayTypeMode::MovesEasy));
    SetScreenLabel(labelOf("TabHard"), modeName(PlayTypeMode::MovesHard));
    SetScreenLabel(labelOf("TabTime"), modeName(PlayTypeMode::Time));
    std::int32_t earned = 0;
    // Counts over all achievements and not just the open tab, so the total stays the same when the
    // tab changes.
    for (std::int32_t i = 0; i < AchievementInfo::Count; ++i) {
        earned += RankingDataController::Instance().UnlockDate(AchievementInfo::GetId(i)) ? 1 : 0;
    }
    SetScreenLabel(part("Count"),
                   FillIn(ScreenText("Ach_Earned"),
                          {std::to_string(earned), std::to_string(AchievementInfo::Count)}));
}

void UIAchievementsController::showTab() {
    // The old rows must go first, as the new ones are placed from the top again and would lie over
    // them.
    clearList();
    const std::vector<std::int32_t> entries = CurrentEntries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        showEntry(entries[row], row);
    }
}

void UIAchievementsController::showEntry(std::int32_t index, std::size_t rowIndex) {
    const std::optional<std::int64_t> unlocked =
        RankingDataController::Instance().UnlockDate(AchievementInfo::GetId(index));
    const engine::Color text = unlocked ? textColor : dimColor;
    engine::SceneObject& row =
        addRow(AchievementInfo::GetId(index), {0.0f, -RowStep * static_cast<float>(rowIndex)},
               {RowWidth, RowHeight}, false);
    const float left = -RowWidth / 2.0f;

    engine::SceneObject& star = World().CreateObject("Star", &row);
    star.SetLocalPosition({left + 18.0f, 0.0f, 0.0f});
    auto& image = star.AddComponent<engine::Image>();
    image.sprite = "Star";
    image.size = {20.0f, 20.0f};
    image.color = unlocked ? EarnedStar : engine::Color{dimColor.r, dimColor.g, dimColor.b, 0.35f};

    addLabel(row, "Title", {left + 34.0f, 8.0f}, {150.0f, 18.0f}, 14.0f, AchievementTitle(index),
             text, engine::TextAlign::Left, Text::Words);
    const Place place = placeOf(index);
    const bool showsProgress = !unlocked && place.mode != PlayTypeMode::None;
    addLabel(row, "Condition", {left + 34.0f, -9.0f},
             {RowWidth - (showsProgress ? 130.0f : 40.0f), 14.0f}, 10.0f,
             AchievementCondition(index), text, engine::TextAlign::Left, Text::Words);
    addLabel(row, "Date", {RowWidth / 2.0f - 48.0f, 8.0f}, {84.0f, 16.0f}, 10.0f,
             unlocked ? DateText(*unlocked) : std::string(), text, engine::TextAlign::Right,
             Text::Figures);
    if (showsProgress) {
        showProgress(row, place.mode, levelNeeded(place));
    }
}

// How far the player's best game of that way of playing came towards the level: a bar and
// "best / needed" at the row's right.
void UIAchievementsController::showProgress(engine::SceneObject& row, PlayTypeMode mode,
                                            std::int32_t needed) {
    ScoreDataController& scores = ScoreDataController::Instance();
    const std::int32_t best = std::max<std::int32_t>(1, scores.GetBestLevel(ToInt(mode)));
    const float done =
        std::clamp(static_cast<float>(best) / static_cast<float>(needed), 0.0f, 1.0f);
    const engine::Vec2 at{RowWidth / 2.0f - 50.0f, -6.0f};
    auto bar = [&](const char* name, float fill, engine::Color color) {
        engine::SceneObject& object = World().CreateObject(name, &row);
        object.SetLocalPosition({at.x, at.y, 0.0f});
        auto& image = object.AddComponent<engine::Image>();
        image.sprite = "RoundedRect";
        image.size = {ProgressWidth, 8.0f};
        image.cornerRadius = 4.0f;
        image.color = color;
        image.fillMethod = engine::Image::FillMethod::Horizontal;
        image.fillAmount = fill;
    };
    bar("ProgressTrack", 1.0f, engine::Color{dimColor.r, dimColor.g, dimColor.b, 0.25f});
    bar("Progress", done, EarnedStar);
    addLabel(row, "ProgressText", {at.x, 8.0f}, {ProgressWidth, 14.0f}, 10.0f,
             UiNumber(std::min(best, needed)) + " / " + UiNumber(needed), textColor,
             engine::TextAlign::Center, Text::Figures);
}

} // namespace zt
