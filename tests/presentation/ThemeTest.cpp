#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "persistence/ConfigDataController.h"
#include "presentation/BackgroundController.h"
#include "presentation/GameBackgroundController.h"
#include "presentation/IChangeSkin.h"
#include "presentation/LightQualitySettings.h"
#include "presentation/MenuBackgroundCandyController.h"
#include "presentation/MenuBackgroundController.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"
#include "presentation/ThemeManager.h"
#include "presentation/ThemeSkin.h"
#include "services/SceneParameter.h"
#include "services/SoundController.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zt {
namespace {

using Template = ThemeManager::Template;

// The id is stored first because the manager reads it only when it is created. In a world that
// already has a living manager, that one comes back with its old theme.
ThemeManager& managerFor(test::Stage& stage, std::int32_t themeId) {
    ConfigDataController::Instance().SetSkinId(themeId);
    ThemeManager* manager = ThemeManager::get(stage.world);
    EXPECT_NE(manager, nullptr);
    return *manager;
}

// What each theme draws its board presentation and effects with. Every one must exist in every
// theme (its own file or the shared base) and build without a single log line: a typo in a
// theme file shows up here instead of as a silently missing look.
TEST(ThemeTemplates, EveryThemeBuildsEachOfItsTemplatesWithoutALogLine) {
    const Template kinds[] = {
        Template::Element,
        Template::ColorManager,
        Template::CircleSlider,
        Template::CountDown,
        Template::UIPlay,
        Template::UIPlayTime,
        Template::UILevelUp,
        Template::UILevelUpTime,
        Template::UIGameOverMessage,
        Template::UINotificationMessage,
        Template::TapHere,
        Template::MenuBackground,
        Template::GameBackground,
        Template::ElementEffect,
        Template::ElementAttack,
        Template::ElementTapEffect,
        Template::SliderExplosion,
        Template::ItemAddMovesEffect,
        Template::ItemAddMovesAttack,
        Template::UIMenu,
        Template::Loading,
        Template::QuitMessage,
    };
    for (std::int32_t theme = 0; theme < ThemeManager::ThemeCount; ++theme) {
        for (Template kind : kinds) {
            // A fresh world for every pair of theme and kind, so neither a manager with the
            // previous theme nor leftover objects can affect the result.
            test::Stage stage;
            ThemeManager& manager = managerFor(stage, theme);
            // Capturing starts after the manager exists, so the lines counted come from the path
            // lookup, the build and the first frames.
            test::LogCapture log;
            const std::string path = manager.GetTemplate(kind);
            // ASSERT ends the whole test here, since there is nothing to build without a path; the
            // message gives theme and kind as numbers.
            ASSERT_FALSE(path.empty()) << "theme " << theme << " kind " << static_cast<int>(kind);
            EXPECT_NE(stage.world.Instantiate(path, stage.canvas), nullptr) << path;
            // Components also do work once frames run, so a few are stepped before the log is
            // judged.
            stage.Frames(3);
            // The streamed message is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(log.Lines().empty()) << path << ": " << log.Lines().front();
        }
    }
}

TEST(ThemeTemplates, PartsDifferWhereTheThemesDiffer) {
    struct Case {
        Template kind;
        std::int32_t theme;
        // Holds nullopt where no part is expected, which is distinct from an empty name.
        std::optional<std::string> part;
    };
    const Case cases[] = {
        {Template::ElementEffect, 0, "/Effects/ElementToonEffect"},
        {Template::ElementEffect, 1, "/Effects/ElementEffect"},
        {Template::ElementEffect, 2, "/Effects/ElementEffect"},
        {Template::ElementAttack, 0, "/Effects/ElementAttack"},
        {Template::ElementAttack, 1, "/Effects/ElementAttackAndroid"},
        {Template::ElementAttack, 2, "/Effects/ElementAttack"},
        {Template::MenuBackground, 0, "/Menu/MenuBackgroundCandy"},
        {Template::MenuBackground, 1, "/Menu/MenuBackground"},
        {Template::UIPlayTime, 2, "/UI/UIPlay_Time"},
        // No such theme: the parts that differ by theme, or that only known themes draw, are
        // nothing; the others still name the part.
        {Template::TapHere, 3, std::nullopt},
        {Template::LineRect, 3, std::nullopt},
        {Template::ElementEffect, 3, std::nullopt},
        {Template::ItemAddMovesEffect, -1, std::nullopt},
        {Template::MenuBackground, 3, std::nullopt},
        {Template::GameBackground, 3, std::nullopt},
        {Template::ElementAttack, 3, "/Effects/ElementAttack"},
        {Template::Element, 3, "/Element"},
    };
    // TemplatePart is static and works on the kind and the id alone, so no stage is needed and the
    // unknown ids 3 and -1 can be passed directly.
    for (const Case& c : cases) {
        EXPECT_EQ(ThemeManager::TemplatePart(c.kind, c.theme), c.part)
            << "theme " << c.theme << " kind " << static_cast<int>(c.kind);
    }
}

TEST(ThemeTemplates, AThemeFileOverridesTheSharedBase) {
    test::Stage stage;
    test::LogCapture log;
    // The theme's own folder is tried before the shared one. ColorManager exists for theme 1,
    // while CountDown and TimeBar come from Common.
    EXPECT_EQ(ThemeResourcePath(stage.world, 1, "/ColorManager"), "Themes/1/ColorManager");
    EXPECT_EQ(ThemeResourcePath(stage.world, 1, "/UI/CountDown"), "Common/UI/CountDown");
    EXPECT_EQ(ThemeResourcePath(stage.world, 0, "/UI/TimeBar"), "Common/UI/TimeBar");
    // Falling back to the shared folder is normal and logs nothing. Only a part found in neither
    // place gives an empty path and a line naming the theme's path.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ThemeResourcePath(stage.world, 1, "/NoSuchPart"), "");
    EXPECT_TRUE(log.Contains("Themes/1/NoSuchPart"));
}

TEST(ThemeManagerLife, LivesWithItsSceneAndReadsTheThemeAgainWhenMadeAnew) {
    test::Stage stage;
    ThemeManager& first = managerFor(stage, 2);
    EXPECT_EQ(first.ThemeId(), 2);
    // Storing another id does not touch a living manager: it keeps theme 2 until it is replaced.
    ConfigDataController::Instance().SetSkinId(1);
    EXPECT_EQ(ThemeManager::get(stage.world), &first) << "the living one is kept";
    EXPECT_EQ(first.ThemeId(), 2);

    first.Object().Destroy();
    // Stepping a frame lets the destruction take effect; the next get() then creates a manager,
    // which reads the stored id 1. The reference first must not be used from here on.
    stage.Frame();
    ThemeManager* second = ThemeManager::get(stage.world);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ThemeId(), 1);
}

TEST(ThemeManagerLife, EachThemeHasItsOwnCameraColour) {
    test::Stage stage;
    ThemeManager& manager = managerFor(stage, 0);
    const engine::Color candy = manager.GetCameraBackgroundColor();
    manager.SetThemeId(1);
    const engine::Color space = manager.GetCameraBackgroundColor();
    manager.SetThemeId(2);
    const engine::Color black = manager.GetCameraBackgroundColor();
    EXPECT_NE(candy, space);
    EXPECT_NE(space, black);
    // An unknown id falls back to the colour of theme 0.
    manager.SetThemeId(7);
    EXPECT_EQ(manager.GetCameraBackgroundColor(), candy);
}

// Keeps every id in order of arrival, so a test can tell a change heard once from one heard twice
// or not at all.
class SkinRecorder : public engine::Component, public IChangeSkin {
public:
    void OnChangeSkin(std::int32_t skinId) override { heard.push_back(skinId); }
    std::vector<std::int32_t> heard;
};

// A menu with a themed background and a themed game-background preview, and two listeners
// elsewhere (one nested): a theme change reaches them all and the parts rebuild in the new look.
struct SkinStage : test::Stage {
    // Theme 0 is settled before the themed parts exist, and the two frames at the end give them
    // time to build, so tests find their content in place.
    SkinStage() {
        managerFor(*this, 0);
        engine::SceneObject& menu = world.CreateObject("MenuBackgroundHolder");
        menuPart = &menu.AddComponent<ThemedPart>();
        menuPart->SetTemplate(Template::MenuBackground);
        engine::SceneObject& preview = world.CreateObject("Preview");
        previewPart = &preview.AddComponent<ThemedPart>();
        previewPart->SetTemplate(Template::GameBackground);
        top = &world.CreateObject("Listener").AddComponent<SkinRecorder>();
        // Placed below the preview object to show that the change reaches listeners deeper in the
        // tree, not just those at the top.
        nested = &world.CreateObject("Nested", &preview).AddComponent<SkinRecorder>();
        Frames(2);
    }
    // Looks the content up afresh on every call, because a skin change replaces it and a kept
    // pointer would refer to the old object. The preview must already have been built.
    engine::Color previewColor() const {
        auto* background = previewPart->Content()->GetComponent<GameBackgroundController>();
        return background->BodyMaterial()->color;
    }
    ThemedPart* menuPart = nullptr;
    ThemedPart* previewPart = nullptr;
    SkinRecorder* top = nullptr;
    SkinRecorder* nested = nullptr;
};

TEST(SkinChange, ReachesEveryListenerAndSwapsTheLooks) {
    SkinStage stage;
    ASSERT_NE(stage.menuPart->Content(), nullptr);
    EXPECT_NE(stage.menuPart->Content()->GetComponent<MenuBackgroundCandyController>(), nullptr);
    const engine::Color candy = stage.previewColor();
    SoundController* sound = SoundController::get(stage.world);
    ASSERT_NE(sound, nullptr);
    // Lets the sound controller take up theme 0, so that the later change to 1 is a real switch.
    stage.Frames(2);
    ASSERT_EQ(sound->ThemeId(), 0);

    EXPECT_TRUE(ChangeSkin(stage.world, 1));
    // Checked before any frame is stepped: the reload has already begun when ChangeSkin returns.
    EXPECT_EQ(sound->Status(), SoundController::SoundStatus::Loading) << "the clips reload";
    stage.Frames(2);
    // Comparing with a one-element list also rules out a second notification.
    EXPECT_EQ(stage.top->heard, std::vector<std::int32_t>{1});
    EXPECT_EQ(stage.nested->heard, std::vector<std::int32_t>{1});
    EXPECT_EQ(ConfigDataController::Instance().GetSkinId(), 1);
    EXPECT_EQ(ThemeManager::get(stage.world)->ThemeId(), 1);
    ASSERT_NE(stage.menuPart->Content(), nullptr);
    EXPECT_NE(stage.menuPart->Content()->GetComponent<MenuBackgroundController>(), nullptr);
    EXPECT_EQ(stage.menuPart->Content()->GetComponent<MenuBackgroundCandyController>(), nullptr);
    EXPECT_NE(stage.previewColor(), candy);
    EXPECT_EQ(stage.world.FindAllWithTag("MenuBackground").size(), 1u) << "the old one is gone";
    // Gives the clips another 30 frames of 0.04 s before asking which theme they belong to.
    stage.Seconds(1.2f);
    EXPECT_EQ(sound->ThemeId(), 1) << "the Space theme's clips";
}

TEST(SkinChange, TheThemeInUseOrAnUnknownOneChangesNothing) {
    SkinStage stage;
    engine::SceneObject* before = stage.menuPart->Content();
    test::LogCapture log;
    // Theme 0 is already in use, so the call reports false, just as it does for the unknown id 3;
    // only the latter is expected in the log.
    EXPECT_FALSE(ChangeSkin(stage.world, 0));
    EXPECT_FALSE(ChangeSkin(stage.world, 3));
    EXPECT_TRUE(log.Contains("no theme 3"));
    stage.Frames(2);
    EXPECT_TRUE(stage.top->heard.empty());
    // The same pointer as before shows that the part kept its content and was not rebuilt with an
    // identical look.
    EXPECT_EQ(stage.menuPart->Content(), before);
    EXPECT_EQ(ConfigDataController::Instance().GetSkinId(), 0);
}

// The Space theme's fog shows unless the quality is Low; the other themes never show one. The
// frame rate drops to 25 at Low, and the camera glows only in Space above Low.
TEST(LightQualityTest, SwitchesFrameRateFogAndGlow) {
    struct Case {
        std::int32_t theme;
        LightQuality quality;
        int frameRate;
        bool fog;
        bool glow;
    };
    const Case cases[] = {
        {1, LightQuality::Low, 25, false, false}, {1, LightQuality::Mid, 30, true, true},
        {1, LightQuality::High, 30, true, true},  {0, LightQuality::High, 30, false, false},
        {2, LightQuality::Mid, 30, false, false}, {2, LightQuality::Low, 25, false, false},
    };
    for (const Case& c : cases) {
        // A new stage per case keeps the frame rate and glow set by one case from carrying over
        // into the next.
        test::Stage stage;
        engine::SceneObject& camera = stage.world.CreateObject("MainCamera");
        // The fog is handed to ApplyLightQuality but the camera is not, so the camera has to be
        // findable in the world before the call.
        camera.SetTag("MainCamera");
        auto& lens = camera.AddComponent<engine::Camera>();
        engine::SceneObject& fog = stage.world.CreateObject("Fog");
        ApplyLightQuality(stage.world, c.theme, c.quality, &fog);
        EXPECT_EQ(stage.world.TargetFrameRate(), c.frameRate) << c.theme;
        EXPECT_EQ(fog.ActiveSelf(), c.fog) << c.theme;
        EXPECT_EQ(lens.GlowOn(), c.glow) << c.theme;
    }
}

// Something on screen moves every frame (play animating), so the backgrounds never rest.
class KeepsMoving : public engine::Component {
public:
    void Update() override { World().NoteMotion(); }
};

// The game background turns 0.2 degrees a frame and steps through its four colours every five
// seconds; the hard type shows the cube, the easy type the dot.
TEST(GameBackground, TurnsAndCyclesItsColoursAndShowsThePieceOfThePlayType) {
    for (PlayType type : {PlayType::Easy, PlayType::Hard}) {
        test::Stage stage;
        stage.world.CreateObject("Play").AddComponent<KeepsMoving>();
        engine::SceneObject* object = stage.Make("Themes/1/GameBackground/Background");
        auto* background = object->GetComponent<GameBackgroundController>();
        background->SetPlayType(type);
        stage.Frames(10);
        EXPECT_NEAR(background->Angle(), 2.0f, 1e-4f);
        engine::SceneObject* dot = FindPart(*object, "Dot", "test");
        engine::SceneObject* cube = FindPart(*object, "Cube", "test");
        EXPECT_EQ(cube->ActiveSelf(), type == PlayType::Hard);
        EXPECT_EQ(dot->ActiveSelf(), type != PlayType::Hard);
        stage.Seconds(5.0f);
        EXPECT_EQ(background->ColorIndex(), 1);
        stage.Seconds(15.0f);
        EXPECT_EQ(background->ColorIndex(), 0) << "the fourth colour steps back to the first";
    }
}

// Beside the board (a landscape screen) the body stands where it does behind an upright board,
// seen from the board's centre, instead of drifting behind the interface on the right.
TEST(GameBackground, BesideTheBoardTheBodyKeepsItsPlaceBehindTheBoard) {
    const auto seenFromTheBoard = [](int width, int height) {
        test::Stage stage;
        PositionInfo::SetScreenSize(width, height);
        engine::SceneObject* object = stage.Make("Themes/1/GameBackground/Background");
        stage.Frames(1);
        const ScreenLayout layout = PositionInfo::Layout();
        const engine::Vec3 body = FindPart(*object, "BackgroundObject", "test")->WorldPosition();
        // Where the camera's line through the body crosses the board's plane.
        const float t = (0.0f - layout.camera.z) / (body.z - layout.camera.z);
        const Point3 centre = PositionInfo::GetPositionRowCol(1, 1);
        return engine::Vec2{layout.camera.x + (body.x - layout.camera.x) * t - centre.x,
                            layout.camera.y + (body.y - layout.camera.y) * t - centre.y};
    };
    const engine::Vec2 upright = seenFromTheBoard(320, 568);
    const engine::Vec2 beside = seenFromTheBoard(1024, 768);
    PositionInfo::SetScreenSize(320, 568);
    EXPECT_NEAR(beside.x, upright.x, 0.01f);
    EXPECT_NEAR(beside.y, upright.y, 0.01f);
}

// Left alone (no input, nothing else moving) the turn and the colour blend ease out five seconds
// on and then stand exactly still; a touch eases them back in. Until then nothing differs from a
// background that keeps moving.
TEST(GameBackground, ComesToRestWhileNothingMovesAndWakesOnATouch) {
    test::Stage stage;
    engine::SceneObject* object = stage.Make("Themes/1/GameBackground/Background");
    auto* background = object->GetComponent<GameBackgroundController>();
    stage.Seconds(4.0f);
    EXPECT_NEAR(background->Angle(), 0.2f * 100.0f, 1e-3f) << "full speed for the first seconds";
    stage.Seconds(2.5f);
    const float resting = background->Angle();
    const engine::Color color = background->BodyMaterial()->color;
    EXPECT_LT(resting, 0.2f * 162.5f) << "eased out";
    stage.Seconds(3.0f);
    EXPECT_EQ(background->Angle(), resting) << "stands still";
    EXPECT_EQ(background->BodyMaterial()->color, color);

    engine::FrameInput touch;
    touch.touches.push_back({engine::TouchSample::Kind::Down, {100.0f, 100.0f}});
    stage.world.StepFrame(touch, test::Stage::kFrame, {320, 568});
    touch.touches = {{engine::TouchSample::Kind::Up, {100.0f, 100.0f}}};
    stage.world.StepFrame(touch, test::Stage::kFrame, {320, 568});
    stage.Seconds(0.2f);
    const float waking = background->Angle() - resting;
    EXPECT_GT(waking, 0.0f) << "a touch wakes it";
    EXPECT_LT(waking, 0.2f * 7.0f) << "easing in, not at full speed at once";
    stage.Seconds(1.5f);
    const float before = background->Angle();
    stage.Frame();
    EXPECT_NEAR(background->Angle() - before, 0.2f, 1e-4f) << "back to full speed";
}

TEST(MenuBackground, GlidesInSwingsItsColoursAndLeavesForTheGame) {
    test::Stage stage;
    stage.world.CreateObject("Play").AddComponent<KeepsMoving>();
    engine::SceneObject* object = stage.Make("Common/Menu/MenuBackground");
    auto* background = object->GetComponent<MenuBackgroundController>();
    using Status = MenuBackgroundController::BackgroundStatus;
    EXPECT_EQ(background->Status(), Status::None);
    EXPECT_LT(object->LocalPosition().y, -1.0f) << "starts below";
    stage.Seconds(0.6f);
    EXPECT_NEAR(object->LocalPosition().y, 0.0f, 1e-4f) << "in place after half a second";
    stage.Seconds(0.6f);
    EXPECT_EQ(background->Status(), Status::Menu);
    const engine::Color early = background->BaseMaterial(0)->emission;
    stage.Seconds(2.0f);
    EXPECT_NE(background->BaseMaterial(0)->emission, early);
    background->StartGame();
    stage.Seconds(0.6f);
    EXPECT_GT(object->LocalPosition().y, 10.0f);
    EXPECT_EQ(background->Status(), Status::Ending);
}

// Which of the four materials each dot of a new menu background wears, under the given seed.
std::vector<std::size_t> dotColours(std::optional<std::uint64_t> seed) {
    SceneParameter::Instance().RandomSeed(seed);
    test::Stage stage;
    engine::SceneObject* object = stage.Make("Common/Menu/MenuBackground");
    SceneParameter::Instance().Reset();
    const auto* background = object->GetComponent<MenuBackgroundController>();
    std::vector<std::size_t> colours;
    for (const engine::SceneObject* dot : object->FindChild("Dots")->Children()) {
        const engine::MaterialRef& material = dot->GetComponent<engine::MeshRenderer>()->material;
        std::size_t index = 0;
        while (index < 4 && background->BaseMaterial(index) != material) {
            ++index;
        }
        colours.push_back(index);
    }
    return colours;
}

// A headless run with --seed draws the same menu every time: the dots take their colours from the
// run's seed, not from the clock.
TEST(MenuBackground, OneSeedColoursTheDotsAlikeAndAnotherSeedOtherwise) {
    const std::vector<std::size_t> first = dotColours(7);
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(std::count(first.begin(), first.end(), 4u), 0) << "every dot wears a base material";
    EXPECT_EQ(dotColours(7), first);
    EXPECT_NE(dotColours(8), first);
}

// A hit shows its colour only after the delay, and the resting colour is back a second later.
TEST(HitBackground, FlashesTheHitColourLateAndFadesBackWithinASecond) {
    test::Stage stage;
    engine::SceneObject* object =
        stage.world.Templates().InstantiateTree(nlohmann::ordered_json::parse(R"({
        "name": "HitBackground",
        "components": [
            { "type": "Image" },
            { "type": "BackgroundController", "backgroundColor":
                ["#FF0000", "#0000FF", "#FFFF00", "#00FF00", "#000000"] }
        ]
    })"));
    ASSERT_NE(object, nullptr);
    auto* background = object->GetComponent<BackgroundController>();
    const engine::Color resting{0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(object->GetComponent<engine::Image>()->color, resting);

    background->Attacked(ColorInfo::ColorType::Blue);
    stage.Seconds(0.5f);
    EXPECT_EQ(background->CurrentColor(), resting) << "not before the delay";
    stage.Seconds(0.2f);
    EXPECT_GT(background->CurrentColor().b, 0.85f) << "the hit's colour, barely faded";
    EXPECT_EQ(object->GetComponent<engine::Image>()->color, background->CurrentColor());

    background->Attacked(ColorInfo::ColorType::Red);
    stage.Seconds(0.7f);
    EXPECT_GT(background->CurrentColor().r, 0.85f) << "a new hit replaces the fading one";
    EXPECT_EQ(background->CurrentColor().b, 0.0f);
    stage.Seconds(1.0f);
    EXPECT_EQ(background->CurrentColor(), resting);
}

} // namespace
} // namespace zt
