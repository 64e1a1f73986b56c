// Every screen in every theme at 640 x 1136, checked from its pixels: each label lies on the
// screen and inside the panel it sits on, no two labels cover each other, every text stands out
// from what is behind it, and the time bar's fill follows the time left.
//
// Set ZT_SCREEN_LOOK_DIR to a folder to keep the pictures the checks looked at, and
// ZT_SCREEN_LOOK_LANGUAGE (a language number, 1 Japanese, 11 Arabic) or ZT_SCREEN_LOOK_SIZE
// ("768x1024") to look at the screens in another language or window.

#include "ScreenLook.h"

#include "board/MatrixData.h"
#include "engine/render/Button.h"
#include "play/PauseButton.h"
#include "play/PlayerData.h"
#include "play/TimeBarController.h"
#include "play/UIPlayConfirm.h"
#include "presentation/ThemeManager.h"
#include "presentation/ThemeTemplates.h"
#include "presentation/UIPathScoreController.h"
#include "screens/LoadingController.h"
#include "screens/UIAchievementsController.h"
#include "screens/UIBestBadge.h"
#include "screens/UIGameOverController.h"
#include "screens/UILeaderboardController.h"
#include "screens/UILevelUpController.h"
#include "screens/UIMenuController.h"
#include "screens/UIPauseController.h"
#include "screens/UISettingController.h"
#include "services/AchievementInfo.h"
#include "services/UiServices.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iomanip>
#include <sstream>

namespace zt::test {
namespace {

// The accessibility guidelines' levels: 4.5 : 1 for text, 3 : 1 for large text (12 layout units
// and more, 24 pixels on a 640 x 1136 screen: the pieces' numbers and the counters).
constexpr double MinimumContrast = 4.5;
constexpr double MinimumLargeContrast = 3.0;
constexpr float LargeText = 12.0f;
constexpr engine::ScreenSize Phone{640, 1136};

// The theme number is used as an index without a check, so it must be 0, 1 or 2, the values the
// suite is instantiated with.
const char* themeName(std::int32_t theme) {
    static const char* const names[] = {"candy", "space", "black"};
    return names[theme];
}

void keep(const ScreenShot& shot, const std::string& name) {
    if (const char* dir = std::getenv("ZT_SCREEN_LOOK_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::sdl::SaveImage(
            shot.image, (std::filesystem::path(dir) / (name + ".png")).string()));
    }
}

// The checks every screen passes; each fault is one line of the failure.
void expectLegible(const ScreenShot& shot, engine::ScreenSize screen, float layoutScale) {
    const engine::PixelRect whole{0, 0, screen.width, screen.height};
    // Without labels the loop below would find no fault and the screen would pass, so an empty
    // capture has to fail by itself.
    ASSERT_FALSE(shot.labels.empty());
    std::ostringstream faults;
    for (std::size_t i = 0; i < shot.labels.size(); ++i) {
        const LabelLook& a = shot.labels[i];
        const std::string who = "\n  " + a.name + " \"" + a.text + "\": ";
        if (!Inside(a.ink, whole)) {
            faults << who << "off the screen";
        }
        // Labels without an image behind them in their own branch of the tree have no panel and
        // skip this check.
        if (a.panel && !Inside(a.ink, *a.panel)) {
            faults << who << "outside its panel";
        }
        // LargeText is in layout units and pixelSize in pixels, hence the scale. At a scale of 2
        // the limit is 12 * 2 = 24 pixels: a 20-pixel label needs 4.5, a 24-pixel one only 3.
        const bool large = a.pixelSize >= LargeText * layoutScale;
        // A label that changed no pixel has a contrast of 0, so text that is fully hidden fails
        // here too.
        if (a.contrast < (large ? MinimumLargeContrast : MinimumContrast)) {
            // The precision counts significant digits, not decimals: 2.87 is written as 2.9.
            faults << who << "contrast " << std::setprecision(2) << a.contrast;
        }
        // Starts after i, so each pair is compared once and reported under the earlier label.
        for (std::size_t j = i + 1; j < shot.labels.size(); ++j) {
            if (Overlap(a.ink, shot.labels[j].ink)) {
                faults << who << "covers " << shot.labels[j].name;
            }
        }
    }
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

// Nothing of the screen beneath shows through a window: every pixel of its panel, away from the
// rounded corners, the texts and the buttons on it, is the panel's own opaque colour.
void expectOpaque(ScreenStage& stage, const ScreenShot& shot, const engine::SceneObject& panel) {
    const auto* image = panel.GetComponent<engine::Image>();
    const std::optional<engine::PixelRect> rect = stage.ImageRect(panel);
    ASSERT_TRUE(image != nullptr && rect) << panel.Name();
    EXPECT_GE(image->color.a, 0.999f) << panel.Name() << " is see-through";
    std::vector<engine::PixelRect> onTop;
    for (const LabelLook& label : shot.labels) {
        onTop.push_back(
            {label.ink.x - 3, label.ink.y - 3, label.ink.width + 6, label.ink.height + 6});
    }
    auto collect = [&](auto& self, const engine::SceneObject& object) -> void {
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const engine::SceneObject& child = object.Child(i);
            if (!child.ActiveSelf()) {
                continue;
            }
            if (const std::optional<engine::PixelRect> r = stage.ImageRect(child)) {
                onTop.push_back({r->x - 2, r->y - 2, r->width + 4, r->height + 4});
            }
            self(self, child);
        }
    };
    collect(collect, panel);
    const engine::Color c = image->color;
    const int inset = static_cast<int>(std::ceil(10.0f * stage.LayoutScale()));
    int foreign = 0;
    for (int y = rect->y + inset; y < rect->y + rect->height - inset; ++y) {
        for (int x = rect->x + inset; x < rect->x + rect->width - inset; ++x) {
            const engine::PixelRect dot{x, y, 1, 1};
            if (std::any_of(onTop.begin(), onTop.end(),
                            [&](const engine::PixelRect& r) { return Overlap(dot, r); })) {
                continue;
            }
            const engine::Pixel p = shot.image.At(x, y);
            foreign +=
                std::abs(p.r - c.r * 255) + std::abs(p.g - c.g * 255) + std::abs(p.b - c.b * 255) >
                        12
                    ? 1
                    : 0;
        }
    }
    EXPECT_EQ(foreign, 0) << "pixels of what lies under " << panel.Name() << " show through it";
}

class ScreenLook : public ::testing::TestWithParam<std::int32_t> {
protected:
    void SetUp() override {
        std::int32_t language = 0;
        if (const char* text = std::getenv("ZT_SCREEN_LOOK_LANGUAGE")) {
            // Text that is not a number gives 0, the same language as when the variable is
            // missing.
            language = std::atoi(text);
        }
        if (const char* text = std::getenv("ZT_SCREEN_LOOK_SIZE")) {
            // Writes straight into the default size, so text that does not match leaves it alone.
            // "768x1024" replaces both numbers, while "768" replaces only the width.
            std::sscanf(text, "%dx%d", &screen.width, &screen.height);
        }
        // Built last, because the stage takes its language and screen size at construction.
        stage = std::make_unique<ScreenStage>(GetParam(), language, screen);
    }

    void tutorialsDone() {
        ConfigDataController& config = ConfigDataController::Instance();
        const std::int32_t end = ToInt(TutorialStatus::End);
        for (PlayType type : {PlayType::Easy, PlayType::Hard}) {
            config.SetTutorialStatus(type, PlayMode::MovesMode, end, end);
        }
        config.SetTutorialStatus(PlayType::Easy, PlayMode::TimeMode, end, end);
        config.SetCoin(5000);
        EXPECT_TRUE(config.SaveData());
    }
    void openMenu() {
        stage->Frames(1);
        ASSERT_TRUE(stage->world.LoadScene("Menu"));
        ASSERT_TRUE(stage->FramesUntil([&] { return menu() != nullptr; }));
        stage->Seconds(2.0f); // the background's entrance
    }
    void openGame(PlayType type, PlayMode mode) {
        tutorialsDone();
        SceneParameter& parameter = SceneParameter::Instance();
        parameter.PlayType(ToInt(type));
        parameter.PlayMode(ToInt(mode));
        parameter.AutoPlay(ToInt(AutoPlay::Manual));
        stage->Frames(1);
        ASSERT_TRUE(stage->world.LoadScene("Game"));
        stage->Seconds(mode == PlayMode::TimeMode ? 4.5f : 1.5f);
    }
    // Traces the board's best path as a finger would, and keeps the finger down.
    static bool traceBestPath(PlayerData& player) {
        MatrixData& matrix = player.Matrix();
        if (!matrix.SearchBestPath(matrix, PlayerData::SearchDepth) || matrix.BestPath.empty()) {
            return false;
        }
        const std::vector<PathElement> path = matrix.BestPath.front().PathList;
        if (path.size() < 3 ||
            !player.BeginTouchScreen(path[0].Row, path[0].Col, path[0].ElementType)) {
            return false;
        }
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (!player.MoveTouchScreen(path[i].Row, path[i].Col, path[i].ElementType)) {
                return false;
            }
        }
        return true;
    }
    UIMenuController* menu() const { return stage->world.FindComponent<UIMenuController>(); }
    std::string name(const char* screen) const {
        return std::string(screen) + "_" + themeName(GetParam());
    }
    ScreenShot look(const char* screen, const engine::SceneObject* root = nullptr) {
        ScreenShot shot = stage->Capture(root);
        keep(shot, name(screen));
        return shot;
    }

    engine::ScreenSize screen = Phone;
    std::unique_ptr<ScreenStage> stage;
};

// Leaves out tutorialsDone, so the menu is seen with the tutorial state of fresh records.
TEST_P(ScreenLook, MenuOnAFirstPlay) {
    openMenu();
    expectLegible(look("menu_first"), screen, stage->LayoutScale());
}

TEST_P(ScreenLook, MenuWithTheThreeWaysOfPlayingAndItsSettings) {
    tutorialsDone();
    openMenu();
    expectLegible(look("menu"), screen, stage->LayoutScale());

    stage->backend->Script().BackKey(stage->world.UpcomingFrame());
    stage->Seconds(1.0f);
    engine::SceneObject* quit = stage->world.Find("QuitMessage");
    ASSERT_TRUE(quit != nullptr && menu()->IsShownQuitMessage);
    const ScreenShot dialog = look("quit_dialog", quit);
    expectLegible(dialog, screen, stage->LayoutScale());
    expectOpaque(*stage, dialog, *quit->FindChild("Panel"));
    // Leaving is the answer to think twice about: No stands out from the panel, Yes recedes.
    auto standOut = [&](const char* part) {
        const engine::SceneObject* panel = quit->FindChild("Panel");
        auto pixel = [](engine::Color c) {
            return engine::Pixel{static_cast<std::uint8_t>(c.r * 255.0f),
                                 static_cast<std::uint8_t>(c.g * 255.0f),
                                 static_cast<std::uint8_t>(c.b * 255.0f), 255};
        };
        return ContrastRatio(pixel(panel->GetComponent<engine::Image>()->color),
                             pixel(panel->FindChild(part)->GetComponent<engine::Image>()->color));
    };
    EXPECT_GT(standOut("QuitMessage_No"), 2.0 * standOut("QuitMessage_Yes"));
    stage->backend->Script().BackKey(stage->world.UpcomingFrame());
    ASSERT_TRUE(stage->FramesUntil([&] { return !menu()->IsShownQuitMessage; }));
    stage->Seconds(0.5f);

    menu()->Object().FindChild("MenuSettings")->GetComponent<engine::Button>()->Click();
    stage->Seconds(1.5f);
    auto* settings = stage->world.FindComponent<UISettingController>();
    ASSERT_NE(settings, nullptr);
    expectLegible(look("settings", &settings->Object()), screen, stage->LayoutScale());
}

TEST_P(ScreenLook, TheLoadingScreenWearsTheThemesBackground) {
    tutorialsDone();
    openMenu();
    // Read before the tap, so the loading screen is compared with the colour the menu was showing.
    const engine::Color expected = ThemeManager::get(stage->world)->GetCameraBackgroundColor();
    menu()->TapPlayEasyMovesButton();
    // Only 8 frames, so that the look falls while the loading screen is still up.
    stage->Seconds(0.3f);
    auto* loading = stage->world.FindComponent<LoadingController>();
    ASSERT_NE(loading, nullptr);
    const ScreenShot shot = look("loading", &loading->Object());
    expectLegible(shot, screen, stage->LayoutScale());
    // No flash of another theme's colour between the menu and the game.
    const engine::Pixel corner = shot.image.At(2, 2);
    // Colours run from 0 to 1 and pixels from 0 to 255, so the expected value is scaled. For 0.5
    // that is 127.5, and 116 to 139 pass.
    EXPECT_NEAR(corner.r, expected.r * 255, 12);
    EXPECT_NEAR(corner.g, expected.g * 255, 12);
    EXPECT_NEAR(corner.b, expected.b * 255, 12);
}

TEST_P(ScreenLook, RankingAndAchievementsWithAFewGamesReported) {
    tutorialsDone();
    RankingDataController& record = RankingDataController::Instance();
    for (const std::int64_t score : {67958, 109189, 2'450'000}) {
        record.AddReport(LeaderboardScoreId(PlayTypeMode::MovesEasy), score, 1'766'000'000);
    }
    record.AddReport(LeaderboardLevelId(PlayTypeMode::MovesEasy), 14, 1'766'000'000);
    for (const std::int32_t index : {0, 1, 2, 6}) {
        record.Unlock(AchievementInfo::GetId(index), 1'766'000'000);
    }
    ASSERT_TRUE(record.SaveData());
    // Repeats the highest score and the level reported above, so the two records agree. Both are
    // saved before the menu opens.
    ScoreDataController::Instance().SetData(ToInt(PlayTypeMode::MovesEasy), 2'450'000, 14);
    ASSERT_TRUE(ScoreDataController::Instance().SaveData());
    openMenu();

    menu()->TapRankingButton();
    stage->Seconds(1.5f);
    auto* board = stage->world.FindComponent<UILeaderboardController>();
    ASSERT_NE(board, nullptr);
    expectLegible(look("ranking", &board->Object()), screen, stage->LayoutScale());
    board->TapCloseButton();
    // Waits until the ranking is gone, so that the achievements are not opened over it.
    ASSERT_TRUE(stage->FramesUntil(
        [&] { return stage->world.FindComponent<UILeaderboardController>() == nullptr; }));

    menu()->TapAchievementsButton();
    stage->Seconds(1.5f);
    auto* list = stage->world.FindComponent<UIAchievementsController>();
    ASSERT_NE(list, nullptr);
    expectLegible(look("achievements", &list->Object()), screen, stage->LayoutScale());
}

TEST_P(ScreenLook, MovesGamesPauseAndItemConfirmation) {
    openGame(PlayType::Hard, PlayMode::MovesMode);
    expectLegible(look("game_moves_hard"), screen, stage->LayoutScale());

    engine::SceneObject* coins = stage->world.FindWithTag("UICoins");
    ASSERT_NE(coins, nullptr);
    coins->FindChild("AddMovesButton")->GetComponent<engine::Button>()->Click();
    stage->Seconds(0.5f);
    auto* confirm = stage->world.FindComponent<UIPlayConfirm>();
    // Finding the component does not show that its window is open, so that is asked as well; the
    // null test has to come first.
    ASSERT_TRUE(confirm != nullptr && confirm->IsWindowUp());
    const ScreenShot window = look("item_confirmation", &confirm->Object());
    expectLegible(window, screen, stage->LayoutScale());
    // The window says which item and what it costs.
    auto shows = [&](const std::string& text) {
        // The whole text of a label has to match. The item's name is looked up with UiText, so the
        // check follows the language the screens are shown in.
        return std::any_of(window.labels.begin(), window.labels.end(),
                           [&](const LabelLook& l) { return l.text == text; });
    };
    EXPECT_TRUE(shows(UiText("Item_AddMoves")));
    EXPECT_TRUE(shows("300"));
    confirm->TapCancel();
    stage->Seconds(0.5f);

    stage->world.FindComponent<PauseButton>()->TapPauseButton();
    stage->Seconds(1.5f);
    auto* pause = stage->world.FindComponent<UIPauseController>();
    ASSERT_NE(pause, nullptr);
    expectLegible(look("pause", &pause->Object()), screen, stage->LayoutScale());
}

TEST_P(ScreenLook, GameOverAfterTheLastMove) {
    openGame(PlayType::Easy, PlayMode::MovesMode);
    auto* player = stage->world.FindComponent<PlayerData>();
    ASSERT_NE(player, nullptr);
    // With a single move left, ending one valid path is enough to finish the game.
    player->LevelControl().SetMovesCount(1);
    ASSERT_TRUE(traceBestPath(*player)); // the last move
    player->EndTouchScreen();
    // Waits at most 200 frames, which is 8 seconds of play.
    ASSERT_TRUE(stage->FramesUntil(
        [&] { return stage->world.FindComponent<UIGameOverController>() != nullptr; }, 200));
    stage->Seconds(4.0f); // the panel's entrance and the count-up
    auto* screenRoot = stage->world.FindComponent<UIGameOverController>();
    expectLegible(look("game_over", &screenRoot->Object()), screen, stage->LayoutScale());
}

TEST_P(ScreenLook, MovesGameWithAPathScoreAndItsLevelUpWindow) {
    openGame(PlayType::Easy, PlayMode::MovesMode);
    // A path being traced: its pieces turn pale and its score shows above the counters.
    auto* player = stage->world.FindComponent<PlayerData>();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(traceBestPath(*player));
    stage->Frames(2);
    expectLegible(look("game_moves_easy"), screen, stage->LayoutScale());
    player->EndTouchScreen();
    stage->Seconds(1.5f);

    engine::SceneObject* canvas = stage->world.FindWithTag("UICanvas");
    engine::SceneObject* window =
        InstantiateThemeTemplate(stage->world, GetParam(), "/UI/LevelUp", canvas, false);
    ASSERT_NE(window, nullptr);
    window->GetComponent<UILevelUpController>()->Initialize(PlayMode::MovesMode, 1200, 2);
    stage->Seconds(1.0f);
    const ScreenShot levelUp = look("level_up", window);
    expectLegible(levelUp, screen, stage->LayoutScale());
    expectOpaque(*stage, levelUp, *window->FindChild("Panel"));
}

TEST_P(ScreenLook, TimeGameItsBarAndItsLevelUpWindow) {
    openGame(PlayType::Easy, PlayMode::TimeMode);
    auto* bar = stage->world.FindComponent<TimeBarController>();
    ASSERT_NE(bar, nullptr);
    for (float seconds : {0.0f, 20.0f, 20.0f}) {
        stage->Seconds(seconds);
        const ScreenShot shot = look("game_time");
        if (seconds == 0.0f) {
            expectLegible(shot, screen, stage->LayoutScale());
        }
        // The bar's coloured length along its middle row, against its whole length.
        const engine::SceneObject* fill = bar->Object().FindChild("TimeBar");
        const std::optional<engine::PixelRect> rect = stage->ImageRect(*fill);
        ASSERT_TRUE(rect);
        const engine::Color colour = fill->GetComponent<engine::Image>()->color;
        const int y = rect->y + rect->height / 2;
        int coloured = 0;
        for (int x = rect->x; x < rect->x + rect->width; ++x) {
            const engine::Pixel p = shot.image.At(x, y);
            coloured += std::abs(p.r - colour.r * 255) + std::abs(p.g - colour.g * 255) +
                                    std::abs(p.b - colour.b * 255) <
                                60
                            ? 1
                            : 0;
        }
        EXPECT_NEAR(static_cast<float>(coloured) / static_cast<float>(rect->width),
                    bar->TimeLeft() / 60.0f, 0.03f)
            << "with " << bar->TimeLeft() << " s left";
    }

    engine::SceneObject* canvas = stage->world.FindWithTag("UICanvas");
    engine::SceneObject* window =
        InstantiateThemeTemplate(stage->world, GetParam(), "/UI/LevelUpTime", canvas, false);
    ASSERT_NE(window, nullptr);
    window->GetComponent<UILevelUpController>()->Initialize(PlayMode::TimeMode, 60, 2);
    stage->Seconds(1.0f);
    const ScreenShot levelUp = look("level_up_time", window);
    expectLegible(levelUp, screen, stage->LayoutScale());
    expectOpaque(*stage, levelUp, *window->FindChild("Panel"));
    // At rest the window leaves the score and the time bar in sight.
    const std::optional<engine::PixelRect> panel = stage->ImageRect(*window->FindChild("Panel"));
    const std::optional<engine::PixelRect> fill =
        stage->ImageRect(*bar->Object().FindChild("TimeBar"));
    const engine::SceneObject* score = stage->world.FindWithTag("UIScore");
    ASSERT_TRUE(panel && fill && score != nullptr);
    EXPECT_FALSE(Overlap(*panel, *fill));
    const engine::PixelRect shown = stage->Capture(score).labels.at(0).ink;
    EXPECT_GE(panel->y, shown.y + shown.height);
}

// The mean colour of a rectangle of the picture.
engine::Color meanColour(const engine::PixelImage& image, const engine::PixelRect& r) {
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = std::max(0, r.y); y < std::min(image.height, r.y + r.height); ++y) {
        for (int x = std::max(0, r.x); x < std::min(image.width, r.x + r.width); ++x) {
            const engine::Pixel p = image.At(x, y);
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            ++count;
        }
    }
    const auto mean = [&](double v) { return static_cast<float>(v / std::max(1, count) / 255.0); };
    return {mean(sum[0]), mean(sum[1]), mean(sum[2]), 1.0f};
}

TEST_P(ScreenLook, TheLanguageArrowThatLeadsNowhereLooksAndActsDisabled) {
    tutorialsDone();
    openMenu();
    menu()->TapSettingsButton();
    stage->Seconds(1.5f);
    auto* settings = stage->world.FindComponent<UISettingController>();
    ASSERT_NE(settings, nullptr);
    engine::SceneObject* left = settings->Object().FindChild("Frame/LanguageRow/LangLeft");
    engine::SceneObject* right = settings->Object().FindChild("Frame/LanguageRow/LangRight");
    ASSERT_TRUE(left != nullptr && right != nullptr);
    auto difference = [&] {
        const ScreenShot shot = stage->Capture(&settings->Object());
        const engine::Color a = meanColour(shot.image, *stage->ImageRect(*left));
        const engine::Color b = meanColour(shot.image, *stage->ImageRect(*right));
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // English is the first language: only the right arrow leads somewhere.
    EXPECT_FALSE(left->GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(right->GetComponent<engine::Button>()->Interactable());
    EXPECT_GT(difference(), 0.15f);
    for (int i = 0; i < 11; ++i) {
        settings->TapLangRightButton();
    }
    stage->Frames(1);
    EXPECT_TRUE(left->GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(right->GetComponent<engine::Button>()->Interactable());
    EXPECT_GT(difference(), 0.15f);
    settings->TapLangLeftButton();
    stage->Frames(1);
    EXPECT_TRUE(right->GetComponent<engine::Button>()->Interactable());
    EXPECT_LT(difference(), 0.02f);
}

// The theme's name becomes the end of each test's name, as in
// Themes/ScreenLook.MenuOnAFirstPlay/candy. A new theme needs its number here and its name in
// themeName.
INSTANTIATE_TEST_SUITE_P(Themes, ScreenLook, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(themeName(info.param)); });

// Texts that change length the most between languages, in each of the twelve.
class LanguageLook : public ::testing::TestWithParam<std::int32_t> {};

// The menu's two small buttons take one font size, the same in every language, on one line.
TEST_P(LanguageLook, TheMenusSmallButtonsShareOneSizeOnOneLine) {
    ScreenStage stage(0, GetParam(), Phone);
    ConfigDataController& config = ConfigDataController::Instance();
    const std::int32_t end = ToInt(TutorialStatus::End);
    config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
    EXPECT_TRUE(config.SaveData());
    stage.Frames(1);
    ASSERT_TRUE(stage.world.LoadScene("Menu"));
    stage.Seconds(2.0f);
    const ScreenShot shot = stage.Capture();
    std::vector<const LabelLook*> small;
    for (const LabelLook& label : shot.labels) {
        if (label.name.ends_with("MenuRanking/Label") ||
            label.name.ends_with("MenuAchievements/Label")) {
            small.push_back(&label);
        }
    }
    ASSERT_EQ(small.size(), 2u);
    const float size =
        14.0f * stage.LayoutScale(); // the template's, which fits the longest, Spanish
    for (const LabelLook* label : small) {
        EXPECT_NEAR(label->pixelSize, size, 0.01f) << label->text;
        EXPECT_LT(label->ink.height, 1.5f * label->pixelSize) << label->text << " wraps";
        ASSERT_TRUE(label->panel);
        EXPECT_TRUE(Inside(label->ink, *label->panel)) << label->text;
    }
}

// On a small phone the time game's "to the next level" keeps a readable size.
TEST_P(LanguageLook, TheTimeGoalLabelStaysReadableOnASmallPhone) {
    ScreenStage stage(0, GetParam(), {390, 844});
    ConfigDataController& config = ConfigDataController::Instance();
    const std::int32_t end = ToInt(TutorialStatus::End);
    config.SetTutorialStatus(PlayType::Easy, PlayMode::TimeMode, end, end);
    EXPECT_TRUE(config.SaveData());
    SceneParameter::Instance().PlayType(ToInt(PlayType::Easy));
    SceneParameter::Instance().PlayMode(ToInt(PlayMode::TimeMode));
    stage.Frames(1);
    ASSERT_TRUE(stage.world.LoadScene("Game"));
    stage.Seconds(1.0f);
    const engine::SceneObject* goal = stage.world.FindWithTag("GoalLabel");
    ASSERT_NE(goal, nullptr);
    const ScreenShot shot = stage.Capture(goal);
    ASSERT_EQ(shot.labels.size(), 1u);
    EXPECT_GE(shot.labels[0].pixelSize, 12.0f) << shot.labels[0].text;
}

// The new-best badge's word stands inside the ring on the badge, the longest word too.
TEST_P(LanguageLook, TheNewBestWordFitsInsideItsBadge) {
    ScreenStage stage(0, GetParam(), Phone);
    ConfigDataController& config = ConfigDataController::Instance();
    const std::int32_t end = ToInt(TutorialStatus::End);
    config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
    EXPECT_TRUE(config.SaveData());
    SceneParameter::Instance().PlayType(ToInt(PlayType::Easy));
    SceneParameter::Instance().PlayMode(ToInt(PlayMode::MovesMode));
    stage.Frames(1);
    ASSERT_TRUE(stage.world.LoadScene("Game"));
    stage.Seconds(1.5f);
    auto* player = stage.world.FindComponent<PlayerData>();
    ASSERT_NE(player, nullptr);
    player->LevelControl().SetMovesCount(1);
    MatrixData& matrix = player->Matrix();
    ASSERT_TRUE(matrix.SearchBestPath(matrix, PlayerData::SearchDepth));
    const std::vector<PathElement> path = matrix.BestPath.front().PathList;
    ASSERT_TRUE(player->BeginTouchScreen(path[0].Row, path[0].Col, path[0].ElementType));
    for (std::size_t i = 1; i < path.size(); ++i) {
        ASSERT_TRUE(player->MoveTouchScreen(path[i].Row, path[i].Col, path[i].ElementType));
    }
    player->EndTouchScreen(); // the first game's score is a new best
    ASSERT_TRUE(stage.FramesUntil(
        [&] { return stage.world.FindComponent<UIGameOverController>() != nullptr; }, 200));
    stage.Seconds(4.0f);
    const UIBestBadge* badge = stage.world.FindComponent<UIGameOverController>()->Badge();
    ASSERT_NE(badge, nullptr);
    const ScreenShot shot = stage.Capture(&badge->Object());
    ASSERT_EQ(shot.labels.size(), 1u);
    const LabelLook& word = shot.labels[0];
    // The ring's inner edge, in pixels: the badge picture is 260 units wide and its ring runs at
    // 0.62 of the half width, 0.04 thick.
    const float ring =
        (0.62f - 0.04f) * 130.0f * badge->Object().WorldScale().x * stage.LayoutScale();
    const float halfDiagonal =
        0.5f * std::hypot(static_cast<float>(word.ink.width), static_cast<float>(word.ink.height));
    EXPECT_LE(halfDiagonal, ring) << word.text;
    EXPECT_GT(word.ink.width, 0.4f * ring) << word.text << " shrank past reading";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageLook, ::testing::Range(0, 12));

} // namespace
} // namespace zt::test
