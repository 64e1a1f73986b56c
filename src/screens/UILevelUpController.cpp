#include "screens/UILevelUpController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "platform/Log.h"
#include "presentation/ElementLook.h"
#include "presentation/IReceiveGameStatus.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {
constexpr std::string_view kWho = "UILevelUpController";

void setLabel(engine::SceneObject& root, std::string_view name, const std::string& text) {
    engine::SceneObject* label = FindPart(root, name, kWho);
    ApplyLanguageFont(label);
    SetLabelText(label, text);
}
} // namespace

void UILevelUpController::Initialize(PlayMode paraMode, std::int32_t paraScore,
                                     std::int32_t paraLevelCount) {
    playMode = paraMode;
    score = paraScore;
    levelCount = paraLevelCount;
    speed = WindowMotion::kSpeed;
    // Comes after the mode is stored, since the mode decides the direction. It reads the object's
    // position at this moment, so the window must already stand at its resting place.
    fixPositions();
}

void UILevelUpController::fixPositions() {
    const engine::Vec3 p = Object().WorldPosition();
    if (playMode == PlayMode::TimeMode) {
        // The interface's origin is its centre; the drop is scaled by the height above its
        // bottom edge.
        const engine::SceneObject* canvas =
            engine::CanvasOf(Object()) != nullptr ? &engine::CanvasOf(Object())->Object() : nullptr;
        const float canvasY = canvas != nullptr ? canvas->WorldPosition().y : 0.0f;
        const float halfHeight = static_cast<float>(PositionInfo::GetScreenHeight()) / 2.0f;
        // The second argument is the height above the bottom edge: on a screen 800 high, with the
        // canvas at 0 and the window at 100, it is 100 - 0 + 400 = 500.
        motion.SetPositions(WindowMotion::DroppingPositions(p, p.y - canvasY + halfHeight));
    } else {
        motion.SetPositions(WindowMotion::RisingPositions(p));
    }
    // Keeps Start from working the positions out again.
    initialized = true;
}

float UILevelUpController::PopInScale(float seconds) {
    // Ease out with a step back: past the size about two thirds of the way, then onto it.
    constexpr float overshoot = 1.70158f;
    const float t = std::clamp(seconds / kPopSeconds, 0.0f, 1.0f) - 1.0f;
    const float eased = 1.0f + (overshoot + 1.0f) * t * t * t + overshoot * t * t;
    return kPopStartScale + (1.0f - kPopStartScale) * eased;
}

void UILevelUpController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadFloat(properties, "burstWidth", burstWidth, kWho);
    engine::ReadFloat(properties, "sparkleSize", sparkleSize, kWho);
    engine::ReadColor(properties, "burstRing", burstColours.ring, kWho);
    engine::ReadColor(properties, "burstGlow", burstColours.glow, kWho);
    engine::ReadColor(properties, "burstSparkle", burstColours.sparkle, kWho);
}

void UILevelUpController::Awake() {
    scoreObject = FindPart(Object(), "LevelUp_ScoreValue", kWho);
    if (engine::SceneObject* place = FindPart(Object(), "Burst", kWho)) {
        burst.Make(World(), *place, burstWidth, sparkleSize, burstColours);
    }
}

void UILevelUpController::Start() {
    gameController = World().FindWithTag("GameController");
    if (gameController == nullptr) {
        platform::Log("UILevelUpController: no object tagged GameController");
    }
    auto& self = Object();
    setLabel(self, "LevelUp_LevelLabel", UiText("GameOver_Level"));
    setLabel(self, "LevelUp_LevelValue", PlainNumber(levelCount));
    setLabel(self, "LevelUp_ScoreLabel", UiText("GameOver_Score"));
    SetLabelText(scoreObject, "");

    if (!initialized) {
        // Placed without Initialize: slide about where the template put it.
        fixPositions();
    }
    motion.Begin();
    self.SetWorldPosition(motion.Position());
    openTime = 0.0f;
    const float scale = PopInScale(openTime);
    self.SetLocalScale({scale, scale, 1.0f});
    PlayUiSound(UiSound::PopUp);
}

void UILevelUpController::Update() {
    const auto event = motion.Step(World().DeltaTime(), speed);
    Object().SetWorldPosition(motion.Position());
    openTime += World().DeltaTime();
    const float scale = PopInScale(openTime);
    Object().SetLocalScale({scale, scale, 1.0f});
    burst.Advance(World().DeltaTime());
    if (motion.WindowStatus() == posStatus::Update || event == WindowMotion::Event::Counted) {
        showBonus(motion.Progress());
    }

    switch (event) {
    case WindowMotion::Event::Settled:
        burst.Play();
        if (score > 0) {
            PlayUiSound(UiSound::Coin);
        }
        break;
    case WindowMotion::Event::Counted:
        leaving = StartRoutine(waitAndLeave());
        break;
    case WindowMotion::Event::Gone:
        if (gameController != nullptr) {
            gameController->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus,
                                      GameStatus::Playing);
        }
        Object().Destroy();
        break;
    case WindowMotion::Event::None:
        break;
    }
}

engine::Routine UILevelUpController::waitAndLeave() {
    co_await engine::WaitSeconds(kWaitSeconds);
    motion.Leave();
    PlayUiSound(UiSound::PopUp);
}

void UILevelUpController::showBonus(float t) {
    // Rounded down so the label does not run ahead of the count: a score of 1250 at 0.333 shows
    // 416, and at 1 the whole 1250. Double keeps large scores exact where a float would round them
    // above 16,777,216.
    const auto shown = static_cast<std::int64_t>(std::floor(static_cast<double>(score) * t));
    std::string text("+");
    text += UiNumber(shown);
    SetLabelText(scoreObject, text);
}

} // namespace zt
