#pragma once

// Recording and replaying games through the whole program (app::Run, headless), for the replay
// tests: the run itself, a folder prepared as a player's who has finished every tutorial, and
// where the game's buttons and its opening board's best path lie, looked at once in a game scene
// of the same way of playing and seed.

#include "app/ReplayFile.h"
#include "app/Run.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Canvas.h"
#include "platform/Files.h"
#include "play/GameSceneFixture.h"
#include "play/UIPlayConfirm.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace zt::app {

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

inline Outcome RunProgram(const Options& options, const engine::HeadlessScript& script = {}) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = Run(options, script, out, err);
    // Run leaves the record controllers on its folder; the next run starts afresh.
    ConfigDataController::ResetInstance();
    GameDataController::ResetInstance();
    ScoreDataController::ResetInstance();
    RankingDataController::ResetInstance();
    SceneParameter::Instance().Reset();
    return {code, out.str(), err.str()};
}

inline engine::Vec2 ScreenPointOf(const engine::SceneObject& object, engine::ScreenSize screen) {
    const engine::Canvas* canvas = engine::CanvasOf(object);
    EXPECT_NE(canvas, nullptr) << object.Name();
    const auto pixel = canvas->SpaceFor(screen).ToPixels(object.WorldPosition());
    EXPECT_TRUE(pixel.has_value()) << object.Name();
    return pixel.value_or(engine::Vec2{});
}

// Where the item buttons and the confirmation's OK button are on a 450 x 800 screen, and the
// cells of the opening board's best path.
struct GameProbe {
    engine::Vec2 addMoves;
    engine::Vec2 hint;
    engine::Vec2 ok;
    std::vector<PathElement> bestPath;
};

inline GameProbe ProbeGame(test::WayOfPlaying way, std::uint64_t seed = 7) {
    test::GameSceneFixture game;
    game.PrepareSettings(std::nullopt, 5000);
    game.Build(way, seed);
    const engine::ScreenSize screen{450, 800};
    GameProbe probe;
    MatrixData& matrix = game.world->FindComponent<PlayerData>()->Matrix();
    if (matrix.SearchBestPath(matrix, PlayerData::SearchDepth) && !matrix.BestPath.empty()) {
        probe.bestPath = matrix.BestPath.front().PathList;
    }
    if (way.mode == PlayMode::TimeMode) {
        return probe; // a time game offers no items
    }
    for (auto [name, point] :
         {std::pair{"AddMovesButton", &probe.addMoves}, std::pair{"HintButton", &probe.hint}}) {
        const engine::SceneObject* button = game.world->Find(name);
        EXPECT_NE(button, nullptr) << name;
        if (button != nullptr) {
            *point = ScreenPointOf(*button, screen);
        }
    }
    game.world->FindComponent<UIPlayConfirm>()->TapHintButton();
    game.Seconds(1.0f);
    engine::SceneObject* ok = game.world->Find("OkButton");
    EXPECT_NE(ok, nullptr);
    if (ok != nullptr) {
        probe.ok = ScreenPointOf(*ok, screen);
    }
    return probe;
}

// A folder whose settings have every tutorial done and coins to spend.
inline void PrepareFolder(const std::string& folder) {
    ConfigDataController config(folder, std::string(SaveFileKey()));
    const std::int32_t end = ToInt(TutorialStatus::End);
    config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
    config.SetTutorialStatus(PlayType::Hard, PlayMode::MovesMode, end, end);
    config.SetTutorialStatus(PlayType::Easy, PlayMode::TimeMode, end, end);
    config.SetCoin(5000);
    ASSERT_TRUE(config.SaveData());
}

inline std::optional<ReplayFile> ReadReplay(const std::string& path) {
    const std::optional<std::string> text = platform::ReadFileBytes(path);
    std::string error;
    return text ? ParseReplayFile(*text, error) : std::nullopt;
}

} // namespace zt::app
