#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "persistence/ConfigDataController.h"
#include "play/GameSceneFixture.h"
#include "presentation/BoardEffects.h"
#include "presentation/EffectSupport.h"
#include "presentation/ElementAttackController.h"
#include "presentation/ElementEffectController.h"
#include "presentation/ElementTapEffectController.h"
#include "presentation/ElementToonEffectController.h"
#include "presentation/HapticFeedback.h"
#include "presentation/ItemAddMovesAttackController.h"
#include "presentation/ItemAddMovesController.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "presentation/SliderExplosionController.h"
#include "presentation/Stage.h"
#include "presentation/ThemeManager.h"
#include "services/UiServices.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zt {
namespace {

using Size = ElementTapEffectController::Size;

// The centre of a board cell as an engine vector, for comparing with where effects stand.
engine::Vec3 cell(int row, int col) {
    const Point3 p = PositionInfo::GetPositionRowCol(row, col);
    return {p.x, p.y, p.z};
}

// A stage in a given theme, with the sounds the effects ask for recorded.
struct EffectStage : test::Stage {
    // The skin id is stored first, because the theme manager picks its templates by it. The sound
    // callback keeps a pointer to this stage, so the stage has to stay where it was built.
    explicit EffectStage(std::int32_t theme = 1) {
        ConfigDataController::Instance().SetSkinId(theme);
        UiServices services;
        services.playSound = [this](UiSound sound) { sounds.push_back(sound); };
        previous = SetUiServices(std::move(services));
    }
    // Takes the callback out again before the list it writes to is gone.
    ~EffectStage() { SetUiServices(std::move(previous)); }

    // Makes an effect from the current theme, so the same kind can carry different controllers in
    // different themes.
    engine::SceneObject* Effect(ThemeManager::Template kind) {
        return ThemeManager::get(world)->Instantiate(kind);
    }
    // The flying piece, run up to before its first frame, aiming at sliders above the board.
    ElementAttackController& Attack(PlayMode mode) {
        // Mode and targets are filled in before the piece's first frame, then that frame is run.
        // The caller gets a piece that is ready to start but not yet flying.
        engine::SceneObject* object = Effect(ThemeManager::Template::ElementAttack);
        auto* attack = object->GetComponent<ElementAttackController>();
        attack->Mode = mode;
        // Stands in for the row of sliders: colours 0 to 3 lie at x = -1.5, -0.5, 0.5 and 1.5, all
        // at height 2.2.
        attack->SliderPosition = [](ColorInfo::ColorType color) {
            return std::optional<engine::Vec3>({-1.5f + static_cast<float>(color), 2.2f, 0.0f});
        };
        attack->TargetPositionTimeMode = {0.0f, 4.0f, -0.1f};
        Frame();
        return *attack;
    }
    int SoundsOf(UiSound kind) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), kind));
    }

    std::vector<UiSound> sounds;
    UiServices previous;
};

TEST(TapRing, GrowsFadesAndIsGoneAfterItsTime) {
    struct Case {
        Size size;
        float lasts;
        float endSize;
    };
    // A ring for a selected piece lives longer than the one at a path's end, 0.67 against 0.5
    // seconds.
    for (const Case c : {Case{Size::SelectTap, 0.67f, 0.8f}, Case{Size::EndTap, 0.5f, 1.6f}}) {
        EffectStage stage(0);
        engine::SceneObject* ring = stage.Effect(ThemeManager::Template::ElementTapEffect);
        auto* tap = ring->GetComponent<ElementTapEffectController>();
        tap->SetPos(3, 4, ToInt(ElementType::CubeBlue), c.size);
        EXPECT_NEAR(ring->WorldPosition().x, cell(3, 4).x, 1e-4f);
        EXPECT_NEAR(ring->WorldPosition().y, cell(3, 4).y, 1e-4f);
        // The ring destroys itself, so its end is seen through the handle and not through the
        // pointer.
        const engine::Handle<engine::SceneObject> handle = MakeHandle(*ring);
        const int frames = stage.FramesUntil([&] { return handle.Get() == nullptr; });
        // The margin allows for one frame of 0.04 seconds.
        EXPECT_NEAR(static_cast<float>(frames) * test::Stage::kFrame, c.lasts, 0.05f);
    }
    // Halfway, half grown and half faded, in the blue of the cube's colour.
    EffectStage stage(0);
    engine::SceneObject* ring = stage.Effect(ThemeManager::Template::ElementTapEffect);
    auto* tap = ring->GetComponent<ElementTapEffectController>();
    tap->SetPos(1, 1, ToInt(ElementType::CubeBlue), Size::EndTap);
    // Six frames: 0.24 of the 0.5 seconds give a progress of 0.48.
    stage.Seconds(0.24f);
    // The scale runs from 0.4 to 1.6, so at a progress of 0.48 it is 0.4 + 1.2 * 0.48 = 0.976.
    EXPECT_NEAR(ring->LocalScale().x, 0.4f + 1.2f * tap->Progress(), 1e-4f);
    EXPECT_NEAR(tap->CurrentColor().a, 1.0f - tap->Progress(), 1e-4f);
    EXPECT_NEAR(tap->Progress(), 0.48f, 0.01f);
    EXPECT_GT(tap->CurrentColor().b, tap->CurrentColor().r) << "blue, not red";
}

// Both kinds of burst stand at the path's end, emit for half a second and then let their
// particles finish; the Low quality leaves the burst's light dark.
TEST(Burst, PlaysAtThePathsEndAndStopsAfterHalfASecond) {
    {
        EffectStage stage(1);
        engine::SceneObject* object = stage.Effect(ThemeManager::Template::ElementEffect);
        auto* burst = object->GetComponent<ElementEffectController>();
        ASSERT_NE(burst, nullptr);
        burst->StartPlay(ToInt(ElementType::DotGreen), 1.0f, -2.0f, LightQuality::Low);
        // Only x and y come from the call; the burst sets its own depth of -1.
        EXPECT_EQ(object->WorldPosition().z, -1.0f);
        EXPECT_EQ(object->WorldPosition().x, 1.0f);
        // The light is a particle system of its own, found by its tag below the burst.
        auto* light = TaggedParticles(*object, "ElementEffectLight");
        ASSERT_NE(light, nullptr);
        EXPECT_FALSE(light->IsAlive());
        EXPECT_TRUE(ParticlesAlive(*object));
        // Just past the half second of emission. Particles already in the air may still be alive,
        // so only emitting is checked here.
        stage.Seconds(0.6f);
        EXPECT_FALSE(object->GetComponent<engine::ParticleSystem>()->IsEmitting());
        // 1.6 seconds after the start the last particles have lived out their time.
        stage.Seconds(1.0f);
        EXPECT_FALSE(ParticlesAlive(*object)) << "nothing left once the particles have lived";

        // The same object is started again after it has finished, now at High, and this time its
        // light comes on.
        burst->StartPlay(ToInt(ElementType::DotGreen), 0.0f, 0.0f, LightQuality::High);
        EXPECT_TRUE(light->IsAlive());
    }
    {
        EffectStage stage(0);
        // The same template kind as above, but theme 0 supplies another controller with its own
        // depth of -0.2.
        engine::SceneObject* object = stage.Effect(ThemeManager::Template::ElementEffect);
        auto* toon = object->GetComponent<ElementToonEffectController>();
        ASSERT_NE(toon, nullptr) << "Candy bursts in its toon style";
        toon->StartPlay(ToInt(ElementType::DotRed), -1.0f, 1.0f);
        EXPECT_EQ(object->WorldPosition().z, -0.2f);
        stage.Seconds(0.6f);
        EXPECT_FALSE(object->GetComponent<engine::ParticleSystem>()->IsEmitting());
        stage.Seconds(1.0f);
        EXPECT_FALSE(ParticlesAlive(*object));
    }
}

TEST(Flight, MovesModeBendsLeftForRedAndBlueAndRightForYellowAndGreen) {
    struct Case {
        ElementType type;
        float p1x;
    };
    // Colours decide the bend, not shapes: dots and cubes are mixed, and the first control point
    // lies at -1.35 or 1.35.
    for (const Case c : {Case{ElementType::DotRed, -1.35f}, Case{ElementType::CubeBlue, -1.35f},
                         Case{ElementType::DotYellow, 1.35f}, Case{ElementType::DotGreen, 1.35f}}) {
        EffectStage stage(1);
        ElementAttackController& attack = stage.Attack(PlayMode::MovesMode);
        attack.StartPlay(ToInt(c.type), 5, 2, LightQuality::High);
        // Has to hold before the curve is read below, as it is an optional value.
        ASSERT_TRUE(attack.Curve().has_value());
        EXPECT_EQ(attack.Curve()->p1.x, c.p1x);
        EXPECT_EQ(attack.Curve()->p0.x, cell(5, 2).x);
        // Repeats the formula of the slider callback, so a piece that picked another colour's
        // slider would miss by at least 1.
        const float sliderX = -1.5f + static_cast<float>(ColorInfo::GetColorType(ToInt(c.type)));
        EXPECT_EQ(attack.TargetPosition().x, sliderX);
        // The piece aims 0.1 above the slider's 2.2 and uses a depth of 0.2 instead of the
        // slider's 0.
        EXPECT_NEAR(attack.TargetPosition().y, 2.3f, 1e-5f);
        EXPECT_EQ(attack.TargetPosition().z, 0.2f);
    }
}

// A moves-mode flight lasts 1.05 / 2 seconds at 25 frames per second, lands with its explosion
// and its sound, and leaves nothing of the piece shown.
TEST(Flight, MovesModeLandsOnTheSliderAndExplodes) {
    EffectStage stage(1);
    ElementAttackController& attack = stage.Attack(PlayMode::MovesMode);
    attack.StartPlay(ToInt(ElementType::CubeYellow), 4, 4, LightQuality::High);
    // This is the curve parameter at which the flight ends, not a time. At a speed of 2 it is
    // reached after 0.525 seconds.
    EXPECT_FLOAT_EQ(attack.EndTime(), 1.05f);
    EXPECT_EQ(stage.SoundsOf(UiSound::Trailer), 1);
    engine::SceneObject* cube = FindPart(attack.Object(), "Cube", "test");
    engine::SceneObject* dot = FindPart(attack.Object(), "Dot", "test");
    // Both shapes are part of the piece; only the one that matches the element type is switched
    // on.
    EXPECT_TRUE(cube->ActiveSelf());
    EXPECT_FALSE(dot->ActiveSelf());

    const int frames = stage.FramesUntil([&] { return !attack.IsFlying(); });
    // The allowance is slightly more than one frame, because landing is noticed only at a frame's
    // end.
    EXPECT_NEAR(static_cast<float>(frames) * test::Stage::kFrame, 0.525f, 0.045f);
    EXPECT_EQ(stage.SoundsOf(UiSound::Explosion), 1);
    EXPECT_FALSE(cube->ActiveSelf());
    // Landing resets the flight: no curve and no moving time are left over for the next start.
    EXPECT_FALSE(attack.Curve().has_value());
    EXPECT_EQ(attack.MovingTime(), 0.0f);
    engine::SceneObject* explosion = attack.Explosion();
    ASSERT_NE(explosion, nullptr);
    EXPECT_NEAR(explosion->WorldPosition().x, attack.TargetPosition().x, 1e-4f);
    // The explosion takes its x from the target but lies at depth 0, not at the target's 0.2.
    EXPECT_EQ(explosion->WorldPosition().z, 0.0f);
    EXPECT_TRUE(ParticlesAlive(*explosion));
    auto* light = explosion->GetComponent<SliderExplosionController>();
    ASSERT_NE(light, nullptr);
    // The light gets its brightness in the explosion's own update, so one frame has to run first.
    stage.Frame();
    EXPECT_GT(light->LightIntensity(), 0.1f) << "High quality lights the landing";
    stage.Seconds(1.5f);
    EXPECT_FALSE(ParticlesAlive(*explosion));
    EXPECT_EQ(light->LightIntensity(), 0.0f);
}

TEST(Flight, TheLandingLightIsDimmedBelowHigh) {
    // Below High the multiplier is 0.01 in either mode. Only at High does the mode matter: 3 for
    // time mode and 20 for moves mode.
    EXPECT_EQ(SliderExplosionController::LightMultiplier(LightQuality::Low, PlayMode::MovesMode),
              0.01f);
    EXPECT_EQ(SliderExplosionController::LightMultiplier(LightQuality::Mid, PlayMode::TimeMode),
              0.01f);
    EXPECT_EQ(SliderExplosionController::LightMultiplier(LightQuality::High, PlayMode::TimeMode),
              3.0f);
    EXPECT_EQ(SliderExplosionController::LightMultiplier(LightQuality::High, PlayMode::MovesMode),
              20.0f);
}

TEST(Flight, ASecondPathInTimeModeLandsTheFirstAtOnce) {
    EffectStage stage(1);
    ElementAttackController& attack = stage.Attack(PlayMode::TimeMode);
    // Time mode passes the target with each start, since every piece flies to the score and not to
    // a slider of its colour.
    attack.StartPlayTimeMode(ToInt(ElementType::DotRed), 2, 2, {0.0f, 4.0f, -0.1f},
                             LightQuality::High);
    // Four frames are 0.16 seconds, too short to land, so the next start meets a piece in the air.
    stage.Frames(4);
    ASSERT_TRUE(attack.IsFlying());
    EXPECT_EQ(stage.SoundsOf(UiSound::Explosion), 0);
    attack.StartPlayTimeMode(ToInt(ElementType::DotGreen), 5, 5, {0.0f, 4.0f, -0.1f},
                             LightQuality::High);
    // The sound is checked before another frame runs: the landing happens inside the second start
    // itself.
    EXPECT_EQ(stage.SoundsOf(UiSound::Explosion), 1) << "the first piece lands first";
    EXPECT_TRUE(ParticlesAlive(*attack.Explosion()));
    // The one piece is used for both paths, so its time must begin again at zero for the second.
    EXPECT_EQ(attack.MovingTime(), 0.0f);
    EXPECT_EQ(attack.TargetColorType(), ColorInfo::ColorType::Green);
    EXPECT_EQ(attack.Curve()->p1.x, 2.0f) << "columns 4 to 6 swing out the other way";
    EXPECT_EQ(attack.Curve()->p1.y, -1.0f) << "rows below the second";
}

// At Low quality a time-mode piece goes straight, reaches the score when its parameter is 0.5
// (0.29 s at speed 1.7) and explodes at 0.6 (0.35 s).
TEST(Flight, LowQualityTimeModeGoesStraightAndWaitsBeforeExploding) {
    EffectStage stage(1);
    ElementAttackController& attack = stage.Attack(PlayMode::TimeMode);
    const engine::Vec3 score{0.5f, 4.0f, -0.1f};
    attack.StartPlayTimeMode(ToInt(ElementType::DotBlue), 6, 1, score, LightQuality::Low);
    // No curve is stored for a straight flight, so an empty curve does not mean that the piece is
    // at rest.
    EXPECT_FALSE(attack.Curve().has_value());
    // The flight goes on to 0.6 although the score is reached at 0.5. At 1.7 per second the piece
    // waits there for about 0.06 seconds.
    EXPECT_FLOAT_EQ(attack.EndTime(), 0.6f);
    ASSERT_NE(attack.Trail(), nullptr);
    EXPECT_FLOAT_EQ(attack.Trail()->startWidth, 0.15f);

    // After 0.12 seconds the parameter is near 0.2, so the piece is clearly on its way and short
    // of the score.
    stage.Frames(3);
    const engine::Vec3 start = cell(6, 1);
    const engine::Vec3 at = attack.Object().WorldPosition();
    // On the straight line from the cell to the score.
    const float t = (at.x - start.x) / (score.x - start.x);
    // The share of the way is worked out from x, and y must have covered the same share. This
    // needs a start and a score with different x.
    EXPECT_NEAR(at.y, start.y + (score.y - start.y) * t, 1e-3f);

    // Arrival is judged by x and y alone; depth is left out.
    const int arrive = stage.FramesUntil([&] {
        const engine::Vec3 p = attack.Object().WorldPosition();
        return std::abs(p.x - score.x) < 1e-4f && std::abs(p.y - score.y) < 1e-4f;
    });
    // Counts on from the arrival, so this is only the pause between reaching the score and
    // exploding.
    const int land = stage.FramesUntil([&] { return !attack.IsFlying(); });
    // The three frames run earlier belong to the flight and are added back.
    const float arrived = static_cast<float>(3 + arrive) * test::Stage::kFrame;
    // The extra frame is there because the position is seen only after the frame that reached the
    // score.
    EXPECT_NEAR(arrived, 0.29f + test::Stage::kFrame, 0.045f);
    EXPECT_NEAR(arrived + static_cast<float>(land) * test::Stage::kFrame, 0.35f, 0.06f);
}

TEST(Flight, NoSliderOfTheColourMeansNoFlight) {
    EffectStage stage(1);
    ElementAttackController& attack = stage.Attack(PlayMode::MovesMode);
    // Replaces the lookup after the piece was set up: the slider is asked for at the start of a
    // flight, so the new answer counts.
    attack.SliderPosition = [](ColorInfo::ColorType) { return std::optional<engine::Vec3>{}; };
    // Starts listening only now, so lines logged during the setup cannot satisfy the check.
    test::LogCapture log;
    attack.StartPlay(ToInt(ElementType::DotRed), 1, 1, LightQuality::High);
    // The start is refused as a whole, and the reason goes to the log.
    EXPECT_FALSE(attack.IsFlying());
    EXPECT_TRUE(log.Contains("no goal slider"));
}

// The add-moves piece flies for about 0.69 seconds, leaves a sparkle at the counter and is gone;
// the sparkle goes half a second later.
TEST(AddMovesEffect, FliesToTheCounterSparklesAndCleansUp) {
    EffectStage stage(2);
    BoardEffects effects;
    // The first point is where the piece starts and the second is the counter it flies to.
    effects.PlayItemAddMoves(stage.world, {1.0f, -3.5f, -5.1f}, {1.8f, 4.2f, -5.1f});
    auto* flight = stage.world.FindComponent<ItemAddMovesAttackController>();
    ASSERT_NE(flight, nullptr);
    // Taken while the flight exists, because the flight's object is destroyed on arrival and its
    // pointer is then no longer valid.
    const engine::Handle<engine::SceneObject> flying = MakeHandle(flight->Object());
    const int frames = stage.FramesUntil([&] { return flying.Get() == nullptr; });
    EXPECT_NEAR(static_cast<float>(frames) * test::Stage::kFrame, 0.69f, 0.05f);
    EXPECT_EQ(stage.SoundsOf(UiSound::Trailer), 1);
    // A little more than the half second that the sparkle at the counter lasts.
    stage.Seconds(0.6f);
    EXPECT_EQ(stage.world.FindComponent<ItemAddMovesController>(), nullptr)
        << "both sparkles have removed themselves";
}

// The game scene installs the language and the sound for the displays; they stay installed
// beyond its world, so each game here puts back what was there before.
struct KeepUiServices {
    // Setting services returns the former ones, so they are read by installing empty ones for a
    // moment and putting the old ones straight back.
    KeepUiServices() : saved(SetUiServices({})) { SetUiServices(saved); }
    ~KeepUiServices() { SetUiServices(saved); }
    UiServices saved;
};

// The real game scene: a resolved path gives each traced piece a ring with a haptic pulse, then
// the burst, the flight and the end ring; the effects are the theme's.
TEST(GameEffects, AResolvedPathPlaysTheBurstTheFlightAndTheRings) {
    auto haptics = std::make_unique<LocalHapticFeedback>();
    // Ownership moves to SetHaptics on the next line. This plain pointer is kept to read the count
    // and is valid only while that object stays installed.
    LocalHapticFeedback* pulses = haptics.get();
    std::unique_ptr<IHapticFeedback> previous = SetHaptics(std::move(haptics));
    // Declared before the game, so it is destroyed after it and restores the services once the
    // scene is gone.
    KeepUiServices keep;
    test::GameSceneFixture game;
    game.PrepareSettings();
    ConfigDataController::Instance().SetSkinId(1);
    ConfigDataController::Instance().SetLightQuality(ToInt(LightQuality::High), 1);
    // Skin and quality are saved before the scene is built, since the scene picks its effects and
    // frame rate from them.
    ASSERT_TRUE(ConfigDataController::Instance().SaveData());
    game.Build(test::MovesEasy);
    PlayerData& player = game.Player();
    ASSERT_TRUE(player.Effects().IsCreated());
    EXPECT_EQ(game.world->TargetFrameRate(), 30);

    MatrixData& matrix = player.Matrix();
    // Fills BestPath with a path that can really be played on this board, so the test does not
    // depend on fixed cells.
    ASSERT_TRUE(matrix.SearchBestPath(matrix, PlayerData::SearchDepth));
    // Copied, because resolving the path changes the board it was found on.
    const std::vector<PathElement> path = matrix.BestPath.front().PathList;
    ASSERT_TRUE(player.BeginTouchScreen(path[0].Row, path[0].Col, path[0].ElementType));
    // Starts at 1: the first piece was already taken by the touch that began the path.
    for (std::size_t i = 1; i < path.size(); ++i) {
        ASSERT_TRUE(player.MoveTouchScreen(path[i].Row, path[i].Col, path[i].ElementType));
    }
    // Each piece traced gives one pulse, the first included.
    EXPECT_EQ(pulses->Pulses(), static_cast<int>(path.size()));
    player.EndTouchScreen();
    EXPECT_EQ(pulses->Pulses(), static_cast<int>(path.size())) << "the end ring has no pulse";
    ElementAttackController* attack = player.Effects().Attack();
    ASSERT_NE(attack, nullptr);
    EXPECT_TRUE(attack->IsFlying());
    // Burst and flight have both begun by the time EndTouchScreen returns; no frame has run in
    // between.
    EXPECT_TRUE(ParticlesAlive(*player.Effects().Burst()));
    // Longer than the moves-mode flight of about 0.53 seconds and the longest ring of 0.67.
    game.Seconds(1.2f);
    EXPECT_FALSE(attack->IsFlying());
    EXPECT_EQ(game.world->FindComponent<ElementTapEffectController>(), nullptr)
        << "every ring has faded and gone";
    // Puts the earlier feedback back. The pulse pointer must not be used after this.
    SetHaptics(std::move(previous));
}

TEST(GameEffects, SwitchingToLowInSpaceHidesTheFogAndDropsTheFrameRateAtOnce) {
    KeepUiServices keep;
    test::GameSceneFixture game;
    game.PrepareSettings();
    ConfigDataController::Instance().SetSkinId(1);
    // The scene is built at Mid, where the fog is shown and the rate is 30, so the switch to Low
    // has something to change.
    ConfigDataController::Instance().SetLightQuality(ToInt(LightQuality::Mid), 1);
    ASSERT_TRUE(ConfigDataController::Instance().SaveData());
    game.Build(test::MovesEasy);
    // Looked up while the fog is visible; the pointer stays good for the checks after it has been
    // hidden.
    engine::SceneObject* fog = game.world->FindWithTag("Fog");
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(game.world->TargetFrameRate(), 30);

    // As the pause screen tells it.
    game.world->Find("PlayerObj")
        ->Broadcast(&IChangeLightQuality::OnChangeLightQuality, LightQuality::Low);
    // Checked without running a frame: the change takes effect within the broadcast.
    EXPECT_FALSE(fog->ActiveSelf());
    EXPECT_EQ(game.world->TargetFrameRate(), 25);
    // Calls the player directly this time. It has to reach the hidden fog by itself to show it
    // again.
    game.Player().OnChangeLightQuality(LightQuality::High);
    EXPECT_TRUE(fog->ActiveSelf()) << "found again though it was hidden";
    EXPECT_EQ(game.world->TargetFrameRate(), 30);
}

} // namespace
} // namespace zt

namespace zt {
namespace {

// The add-moves item sends its piece from the button to the moves counter, on screen between
// the two, and everything it made is gone once the sparkle at the counter has played.
TEST(GameEffects, TheAddMovesItemFliesFromItsButtonToTheCounter) {
    KeepUiServices keep;
    test::GameSceneFixture game;
    game.PrepareSettings();
    game.Build(test::MovesEasy);
    game.Controller().TapAddMovesButton();
    // The tap creates the flight at once, before any frame has run.
    auto* flight = game.world->FindComponent<ItemAddMovesAttackController>();
    ASSERT_NE(flight, nullptr);
    EXPECT_NE(game.world->FindComponent<ItemAddMovesController>(), nullptr)
        << "the button sparkles";
    engine::Camera* camera = engine::Camera::Main(*game.world);
    ASSERT_NE(camera, nullptr);
    // Eight frames take the piece well away from the button but not yet to the counter.
    game.Frames(8);
    // The position is turned into screen pixels, because the piece must be visible to the player
    // and not just exist in the world. The bounds below are a screen of 450 by 800.
    const engine::Vec3 onScreen = camera->WorldToScreenPoint(flight->Object().WorldPosition());
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, 450.0f);
    EXPECT_GT(onScreen.y, 0.0f);
    EXPECT_LT(onScreen.y, 800.0f);
    // About 0.69 seconds of flight and half a second of sparkle make 1.19, so everything should
    // have removed itself by now.
    game.Seconds(1.5f);
    EXPECT_EQ(game.world->FindComponent<ItemAddMovesAttackController>(), nullptr);
    EXPECT_EQ(game.world->FindComponent<ItemAddMovesController>(), nullptr);
}

} // namespace
} // namespace zt
