#pragma once

// A headless game scene for the play tests: the real scene "Game" with the game's templates,
// the records in a temporary folder, a fixed seed, 25 frames per second, and the one touch
// driven frame by frame at the screen point of a board cell (or of any world point).
//
// The board can be replaced by a constructed one (SetBoard) so that a test knows exactly which
// paths exist; the views are recoloured to match.

#include "board/ElementData.h"
#include "board/MatrixData.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "persistence/RankingDataController.h"
#include "persistence/ScoreDataController.h"
#include "platform/DataFolder.h"
#include "play/GameController.h"
#include "play/GameScene.h"
#include "play/PlayerData.h"
#include "presentation/ColorTable.h"
#include "presentation/ElementController.h"
#include "presentation/ElementObjectsPool.h"
#include "presentation/ElementViews.h"
#include "presentation/PositionInfo.h"
#include "screens/GameSceneRegistration.h"
#include "services/SceneParameter.h"
#include "support/SteppedFinger.h"
#include "support/TemporaryDataFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {

inline constexpr float FrameTime = 0.04f; // 25 frames per second
inline constexpr std::uint64_t FixedSeed = 20261222;

// Three reds with 1, 2, 3 points along the bottom row are the only group of three; the rest is
// a pattern in which no piece touches another of its colour more than once. One drag of
// RedPath scores 6.
inline const std::vector<std::string> RedPathBoard = {
    "g1 y1 g1 y1 g1 y1", //
    "b1 r1 b1 r1 b1 r1", //
    "g1 y1 g1 y1 g1 y1", //
    "b1 r1 b1 r1 b1 r1", //
    "g1 y1 g1 y1 g1 y1", //
    "r1 r2 r3 b1 g1 b1", //
};
inline const std::vector<std::pair<int, int>> RedPath = {{6, 1}, {6, 2}, {6, 3}};

// Frames a wait of `seconds` takes to fire when it starts now (the engine's rule).
inline int FramesFor(float seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds / FrameTime - 1e-4f)));
}

// One cell of a constructed board: "r3" is a red dot with 3 points, "R60" a red cube with 60,
// "." an empty cell. Letters r, b, y, g are the four colours.
inline ElementData ParseCell(const std::string& token, int row, int col) {
    ElementData cell;
    cell.Row = row;
    cell.Col = col;
    if (token == ".") {
        return cell;
    }
    const std::string colours = "rbyg";
    const char letter = token.at(0);
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const auto colour = static_cast<std::int32_t>(colours.find(lower));
    cell.ElementType = colour + 1 + (letter == lower ? 0 : 4);
    cell.Points = std::stoi(token.substr(1));
    return cell;
}

class GameStage {
public:
    // Whether the scene opens as a new player's, with the tutorial of its way of playing, or as
    // a player's who has finished every tutorial (the default, so play starts at once).
    enum class Tutorials { Done, New };

    GameStage(PlayType type, PlayMode mode, Tutorials tutorials = Tutorials::Done)
        : world(ZT_TEST_ASSETS_DIR) {
        platform::SetDataFolder(folder.Path());
        ConfigDataController::ResetInstance();
        GameDataController::ResetInstance();
        ScoreDataController::ResetInstance();
        RankingDataController::ResetInstance();
        if (tutorials == Tutorials::Done) {
            ConfigDataController& config = ConfigDataController::Instance();
            const std::int32_t end = ToInt(TutorialStatus::End);
            config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
            config.SetTutorialStatus(PlayType::Hard, PlayMode::MovesMode, end, end);
            config.SetTutorialStatus(PlayType::Easy, PlayMode::TimeMode, end, end);
            EXPECT_TRUE(config.SaveData());
            ConfigDataController::ResetInstance();
        }
        SceneParameter::Instance().Reset();
        SceneParameter::Instance().PlayType(ToInt(type));
        SceneParameter::Instance().PlayMode(ToInt(mode));
        SceneParameter::Instance().AutoPlay(ToInt(AutoPlay::Manual));
        SceneParameter::Instance().RandomSeed(FixedSeed);
        world.SetTargetFrameRate(25);
        RegisterGameScene(world);
    }

    ~GameStage() {
        world.Shutdown();
        SceneParameter::Instance().Reset();
        ConfigDataController::ResetInstance();
        GameDataController::ResetInstance();
        ScoreDataController::ResetInstance();
        RankingDataController::ResetInstance();
    }

    // One empty frame (so the screen size is known), the scene, then its first frame.
    void Open() {
        Step();
        ASSERT_TRUE(world.LoadScene(GameSceneName));
        Step();
        ASSERT_NE(Controller(), nullptr);
        ASSERT_NE(Player(), nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::FrameInput input;
            input.touches = finger.NextFrame(held, touch);
            input.backKeyDown = backKey;
            backKey = false;
            input.keysDown = std::exchange(keys, {});
            world.StepFrame(input, FrameTime, screen);
            world.FinishFrame();
        }
    }

    // Runs frames until the condition holds (at most `limit`); returns the frames it took.
    template <typename Condition> int StepUntil(Condition condition, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (condition()) {
                return i;
            }
        }
        return -1;
    }

    engine::Vec2 ScreenPointOf(engine::Vec3 worldPoint) const {
        const engine::Camera* camera = engine::Camera::Main(world);
        const engine::Vec3 p = camera->WorldToScreenPoint(worldPoint);
        return {p.x, p.y};
    }
    engine::Vec2 ScreenPointOfCell(int row, int col) const {
        const Point3 p = PositionInfo::GetPositionRowCol(row, col);
        return ScreenPointOf({p.x, p.y, 0.0f});
    }

    // The finger for the next frames.
    void Hold(engine::Vec2 at) {
        held = true;
        touch = at;
    }
    void Lift() { held = false; }
    void PressBackKey() { backKey = true; }
    // A key for the next frame, then that frame.
    void PressKey(engine::Key key) {
        keys.push_back(key);
        Step();
    }

    // Touches the first cell, moves through the others one frame each, and lifts on the last
    // (or at `releaseAt` when given). Runs the frame of the release.
    void Drag(const std::vector<std::pair<int, int>>& cells,
              std::optional<engine::Vec2> releaseAt = std::nullopt) {
        for (const auto& [row, col] : cells) {
            Hold(ScreenPointOfCell(row, col));
            Step();
        }
        if (releaseAt) {
            Hold(*releaseAt);
            Step();
        }
        Lift();
        Step();
    }

    // Rows top to bottom, cells separated by blanks (see ParseCell).
    void SetBoard(const std::vector<std::string>& rows) {
        PlayerData& player = *Player();
        MatrixData& matrix = player.Matrix();
        for (int r = 1; r <= RowMax; ++r) {
            std::istringstream line(rows.at(static_cast<std::size_t>(r - 1)));
            for (int c = 1; c <= ColMax; ++c) {
                std::string token;
                line >> token;
                ElementData& cell =
                    matrix
                        .Element[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
                const ElementData wanted = ParseCell(token, r, c);
                cell.Row = r;
                cell.Col = c;
                cell.ElementType = wanted.ElementType;
                cell.Points = wanted.Points;
                ElementObjectReference view;
                if (!player.ElementPool().FindUsedElementObjectReference(view, cell.InstanceId)) {
                    continue;
                }
                if (view.ControllerRef != nullptr) {
                    view.ControllerRef->Element.ElementType = cell.ElementType;
                    view.ControllerRef->Element.Points = cell.Points;
                }
                if (player.GetColorInfo() != nullptr) {
                    SetColorElementObject(*player.GetColorInfo(), cell, view, false);
                }
            }
        }
    }

    const ElementData& Cell(int row, int col) {
        return Player()->Matrix().Element[static_cast<std::size_t>(row - 1)]
                                         [static_cast<std::size_t>(col - 1)];
    }

    GameController* Controller() const {
        engine::SceneObject* object = world.FindWithTag("GameController");
        return object != nullptr ? object->GetComponent<GameController>() : nullptr;
    }
    PlayerData* Player() const {
        engine::SceneObject* object = world.Find("PlayerObj");
        return object != nullptr ? object->GetComponent<PlayerData>() : nullptr;
    }
    template <typename T> T* FindTagged(std::string_view tag) const {
        engine::SceneObject* object = world.FindWithTag(tag);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    TemporaryDataFolder folder;
    engine::World world;
    engine::ScreenSize screen{640, 1136};
    bool held = false;
    SteppedFinger finger;
    engine::Vec2 touch;
    bool backKey = false;
    std::vector<engine::Key> keys;
};

} // namespace zt::test
