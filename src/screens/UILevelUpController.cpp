#include "screens/UILevelUpController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "platform/Log.h"
#include "presentation/ElementLook.h"
#include "presentation/IReceiveGameStatus.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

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
        motion.SetPositions(WindowMotion::DroppingPositions(p, p.y - canvasY + halfHeight));
    } else {
        motion.SetPositions(WindowMotion::RisingPositions(p));
    }
    initialized = true;
}

void UILevelUpController::Awake() {
    scoreObject = FindPart(Object(), "LevelUp_ScoreValue", kWho);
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
    PlayUiSound(UiSound::PopUp);
}

void UILevelUpController::Update() {
    const auto event = motion.Step(World().DeltaTime(), speed);
    Object().SetWorldPosition(motion.Position());
    if (motion.WindowStatus() == posStatus::Update || event == WindowMotion::Event::Counted) {
        showBonus(motion.Progress());
    }

    switch (event) {
    case WindowMotion::Event::Settled:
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
    const auto shown = static_cast<std::int64_t>(std::floor(static_cast<double>(score) * t));
    std::string text("+");
    text += UiNumber(shown);
    SetLabelText(scoreObject, text);
}

} // namespace zt
