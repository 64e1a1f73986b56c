#pragma once

// A new player for the screen tests: plays the tutorial of the game scene now running as a
// person would, with the finger along the example paths and on the controls and pieces the
// markers point at, noting each message as it shows. PlayTheFirstGame plays a fresh folder's
// first-play game from the menu to its game over and back to the menu.

#include "autotrace/AutoTraceController.h"
#include "autotrace/TutorialManager.h"
#include "autotrace/UITutorialMessageController.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "play/PlayerData.h"
#include "presentation/PositionInfo.h"
#include "screens/MenuStage.h"
#include "screens/UIGameOverController.h"
#include "screens/UIMenuController.h"
#include "services/UiServices.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zt::test {

using Cells = std::vector<std::pair<int, int>>;

// A path of three touching pieces of one type whose numbers are not all equal (no combo), or
// nothing.
inline std::optional<Cells> QuietPathOfThree(const MatrixData& matrix) {
    auto at = [&](int r, int c) -> const ElementData& {
        return matrix.Element[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    };
    auto neighbours = [](int r, int c) {
        Cells out;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int nr = r + dr;
                const int nc = c + dc;
                if ((dr != 0 || dc != 0) && nr >= 1 && nr <= RowMax && nc >= 1 && nc <= ColMax) {
                    out.emplace_back(nr, nc);
                }
            }
        }
        return out;
    };
    std::optional<Cells> combo;
    for (int r = 1; r <= RowMax; ++r) {
        for (int c = 1; c <= ColMax; ++c) {
            const std::int32_t type = at(r, c).ElementType;
            if (type == ToInt(ElementType::None)) {
                continue;
            }
            for (const auto& [r2, c2] : neighbours(r, c)) {
                if (at(r2, c2).ElementType != type) {
                    continue;
                }
                for (const auto& [r3, c3] : neighbours(r2, c2)) {
                    if ((r3 == r && c3 == c) || at(r3, c3).ElementType != type) {
                        continue;
                    }
                    Cells path{{r, c}, {r2, c2}, {r3, c3}};
                    const bool same = at(r, c).Points == at(r2, c2).Points &&
                                      at(r2, c2).Points == at(r3, c3).Points;
                    if (!same) {
                        return path;
                    }
                    combo = path;
                }
            }
        }
    }
    return combo;
}

class ScriptedTutorialPlayer {
public:
    explicit ScriptedTutorialPlayer(MenuStage& stage) : stage(stage) {}

    PlayerData* player() const { return stage.Find<PlayerData>(); }

    engine::Vec2 cellPixel(int row, int col) const {
        const Point3 p = PositionInfo::GetPositionRowCol(row, col);
        const engine::Vec3 s =
            engine::Camera::Main(stage.world)->WorldToScreenPoint({p.x, p.y, 0.0f});
        return {s.x, s.y};
    }

    engine::Vec2 markerPixel() const {
        engine::SceneObject* marker = player()->GetTutorialManager()->TapHereMarker();
        EXPECT_NE(marker, nullptr);
        const auto* canvas = marker->Parent()->GetComponent<engine::Canvas>();
        return *canvas->SpaceFor(stage.world.Screen()).ToPixels(marker->WorldPosition());
    }

    // The centre of the control the marker points at: a player taps the button the hand points
    // to, not the hand.
    engine::Vec2 controlPixel(std::string_view tag, std::string_view child) const {
        engine::SceneObject* root = stage.world.FindWithTag(tag);
        EXPECT_NE(root, nullptr) << tag;
        engine::SceneObject* control = root != nullptr ? root->FindChild(child) : nullptr;
        EXPECT_NE(control, nullptr) << child;
        if (control == nullptr) {
            return {};
        }
        const auto* canvas = engine::CanvasOf(*control);
        return *canvas->SpaceFor(stage.world.Screen()).ToPixels(control->WorldPosition());
    }

    // One frame, noting each new message the tutorial shows (in place, not waiting out of sight).
    void step() {
        stage.Step();
        PlayerData* p = player();
        if (p == nullptr || p->TutorialMessage() == nullptr || !p->TutorialMessage()->IsShown()) {
            return;
        }
        const std::string& text = p->TutorialMessage()->Message();
        if (!text.empty() && (messages.empty() || messages.back() != text)) {
            messages.push_back(text);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            step();
        }
    }

    void tap(engine::Vec2 at) {
        stage.Hold(at);
        step();
        stage.Lift();
        step();
    }
    void drag(const Cells& cells) {
        for (const auto& [row, col] : cells) {
            stage.Hold(cellPixel(row, col));
            step();
        }
        stage.Lift();
        step();
    }

    // Waits until the game takes a move: in play (or in the removal), nothing pending, the
    // tutorial's example drawn.
    bool waitForTurn() {
        for (int i = 0; i < 3000; ++i) {
            PlayerData* p = player();
            if (p != nullptr && p->IsCreateGameOverScreen()) {
                return false;
            }
            const bool ready =
                p != nullptr && !p->IsRefillPending() && !p->IsLevelUpPending() &&
                (p->GetGameStatus() == GameStatus::Playing ||
                 p->GetGameStatus() == GameStatus::ItemRemoveElement) &&
                (p->GetAutoTraceController() == nullptr ||
                 p->GetAutoTraceController()->CurrentStep() != AutoTraceController::Step::MoveTap);
            if (ready) {
                frames(30); // the tutorial's own waits (its first step comes a second in)
                // A tracing step speaks once its example has been drawn: read it first.
                if (IsTracingTutorialStep(p->GetPlayTypeMode(), p->TutorialState())) {
                    for (int j = 0; j < 250 && !player()->TutorialMessage()->IsShown(); ++j) {
                        step();
                    }
                }
                return !player()->IsCreateGameOverScreen();
            }
            step();
        }
        ADD_FAILURE() << "the game never came back to play";
        return false;
    }

    // Plays one move as a new player would: the example of a tracing step, the marked control or
    // piece of the item lesson, else a quiet path. False once the game is over.
    bool playOneMove() {
        if (!waitForTurn()) {
            return false;
        }
        PlayerData& p = *player();
        const std::int32_t state = p.TutorialState();
        const PlayTypeMode mode = p.GetPlayTypeMode();
        if (p.GetGameStatus() == GameStatus::ItemRemoveElement) {
            tap(markerPixel());
            return true;
        }
        if (mode == PlayTypeMode::MovesEasy && (state == 3 || state == 4)) {
            EXPECT_TRUE(player()->GetTutorialManager()->TapHereMarker()->ActiveInHierarchy());
            tap(state == 3 ? controlPixel("UICoins", "RemoveButton")
                           : controlPixel("UIPlayConfirm", "OkButton"));
            return true;
        }
        if (IsTracingTutorialStep(mode, state) && !p.Matrix().TutorialPath.PathList.empty()) {
            Cells cells;
            for (const PathElement& e : p.Matrix().TutorialPath.PathList) {
                cells.emplace_back(e.Row, e.Col);
            }
            drag(cells);
            return true;
        }
        const auto path = QuietPathOfThree(p.Matrix());
        EXPECT_TRUE(path.has_value());
        if (path) {
            drag(*path);
        }
        return true;
    }

    // Plays moves until the game is over; the tutorial steps in the order they came.
    std::vector<std::int32_t> playToGameOver(std::int32_t stopAtStep = -2) {
        std::vector<std::int32_t> steps;
        for (int moves = 0; moves < 300; ++moves) {
            if (player()->TutorialState() == stopAtStep) {
                break;
            }
            if (!playOneMove()) {
                break;
            }
            const std::int32_t state = player()->TutorialState();
            if (steps.empty() || steps.back() != state) {
                steps.push_back(state);
            }
        }
        return steps;
    }

    UIGameOverController* waitForGameOverScreen() {
        for (int i = 0; i < 4000 && stage.Find<UIGameOverController>() == nullptr; ++i) {
            step();
        }
        return stage.Find<UIGameOverController>();
    }

    MenuStage& stage;
    std::vector<std::string> messages;
};

// The message texts of the steps, in the current language.
inline std::vector<std::string> TutorialTexts(PlayTypeMode mode, const std::vector<int>& steps) {
    std::vector<std::string> texts;
    for (int s : steps) {
        texts.push_back(RemoveBackSlashEscapeString(UiText(TutorialMessageKey(mode, s, false))));
    }
    return texts;
}

// From the first-play menu of a fresh folder through the moves-easy tutorial game and its game
// over back to the menu, which then offers every way of playing.
inline void PlayTheFirstGame(MenuStage& stage) {
    stage.Start(MenuSceneName);
    stage.Step(2);
    UIMenuController* menu = stage.Find<UIMenuController>();
    ASSERT_NE(menu, nullptr);
    menu->Object().FindChild("MenuPlayFirst")->GetComponent<engine::Button>()->Click();
    ASSERT_GT(stage.StepUntilScene(GameSceneName, 600), 0);
    ScriptedTutorialPlayer player(stage);
    ASSERT_GT(stage.StepUntil([&] { return player.player() != nullptr; }), 0);
    player.playToGameOver();
    UIGameOverController* gameOver = player.waitForGameOverScreen();
    ASSERT_NE(gameOver, nullptr);
    gameOver->TapMenuButton();
    ASSERT_GT(stage.StepUntilScene(MenuSceneName, 600), 0);
    stage.Step(2);
}

} // namespace zt::test
