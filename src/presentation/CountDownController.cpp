#include "presentation/CountDownController.h"

#include "board/Enumerations.h"
#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "persistence/ConfigDataController.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "presentation/ElementLook.h"
#include "presentation/IReceiveGameStatus.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

namespace zt {

namespace {

constexpr std::string_view kWho = "CountDownController";
constexpr float kFullTurn = 360.0f;

void setBlur(engine::World& world, bool on) {
    if (auto* camera = engine::Camera::Main(world)) {
        camera->SetBlur(on);
    }
}

void broadcastStatus(engine::World& world, GameStatus status) {
    auto* gameController = world.FindWithTag("GameController");
    if (gameController == nullptr) {
        platform::Log("CountDownController: no object tagged GameController");
        return;
    }
    gameController->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, status);
}

} // namespace

// The hints rotate with the play count: 5 gives remainder 1 and the combo hint, 8 gives 0 and the
// time-limit hint. A negative count can leave a negative remainder in C++, which is turned into 0.
const char* CountDownController::HintKeyForPlayCount(std::int32_t countPlay) {
    const int remainder = countPlay % 4;
    switch (remainder <= 0 ? 0 : remainder) {
    case 1:
        return "TM_Time_MakeCombos";
    case 2:
        return "TM_Time_LevelUp1";
    case 3:
        return "TM_Time_LevelUp2";
    default:
        return "TM_Time_TimeLimit";
    }
}

void CountDownController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "textObject", textPath, kWho);
    engine::ReadString(properties, "messageObject", messagePath, kWho);
    engine::ReadString(properties, "startMessageObject", startMessagePath, kWho);
    if (const auto it = properties.find("circleImage"); it != properties.end()) {
        // A list in the template replaces the default rings rather than adding to them, and
        // entries that are not strings are skipped. At least one ring has to be found later,
        // because the angle advances inside the loop over the rings.
        circlePaths.clear();
        if (it->is_array()) {
            for (const auto& entry : *it) {
                if (entry.is_string()) {
                    circlePaths.push_back(entry.get<std::string>());
                }
            }
        }
        if (circlePaths.empty()) {
            platform::Log("CountDownController: \"circleImage\" needs a list of object names");
        }
    }
}

void CountDownController::Awake() {
    auto& self = Object();
    textObject = FindPart(self, textPath, kWho);
    messageObject = FindPart(self, messagePath, kWho);
    startMessageObject = FindPart(self, startMessagePath, kWho);
    circleImage.clear();
    for (const auto& path : circlePaths) {
        if (auto* ring = FindPart(self, path, kWho)) {
            circleImage.push_back(ring);
        }
    }
    ApplyLanguageFont(startMessageObject);
    ApplyLanguageFont(messageObject);

    auto& config = ConfigDataController::Instance();
    (void)config.LoadData();
    setText(messageObject, HintKeyForPlayCount(config.GetCountPlay(ToInt(PlayTypeMode::Time))));

    isStart = false;
    angle = 0;
    countDownNumber = 3;
}

void CountDownController::Start() {
    if (!removed) {
        StartCountDown();
    }
}

void CountDownController::StartCountDown() {
    setBlur(World(), true);
    broadcastStatus(World(), GameStatus::Pause);
    isStart = true;
}

void CountDownController::Remove() {
    // The blur is ours only once the count-down began; the game is not started from here.
    if (isStart) {
        setBlur(World(), false);
    }
    isStart = false;
    removed = true;
    Object().Destroy();
}

void CountDownController::Update() {
    if (!isStart) {
        return;
    }
    const float dt = World().DeltaTime();
    for (std::size_t i = 0; i < circleImage.size(); ++i) {
        // The step is added once per ring, so in a first frame of 0.016 seconds the angle is 3.2
        // degrees for the first ring and 6.4, negated, for the second. The excess over a full turn
        // is dropped, not carried over.
        angle += kDegreesPerSecondPerRing * dt;
        if (angle > kFullTurn) {
            angle = 0;
            if (onFullTurn()) {
                // finish has already asked for this object's destruction, so the remaining rings
                // are left alone.
                return;
            }
        }
        const bool negative = i == 1 || i == 3;
        circleImage[i]->SetLocalEulerAngles({0.0f, 0.0f, negative ? -angle : angle});
    }
}

bool CountDownController::onFullTurn() {
    // Counting from 3, the turns leave 2, 1, 0 and then -1, which is the one that ends the
    // count-down.
    --countDownNumber;
    PlayUiSound(UiSound::TraceLine);
    if (countDownNumber < 0) {
        finish();
        return true;
    }
    switch (countDownNumber) {
    case 2:
        SetLabelText(textObject, PlainNumber(2));
        break;
    case 1:
        setText(messageObject, "TM_GetHighestScore");
        SetLabelText(textObject, PlainNumber(1));
        break;
    case 0:
        SetLabelText(textObject, "");
        setText(startMessageObject, "Start");
        break;
    default:
        break;
    }
    return false;
}

void CountDownController::finish() {
    isStart = false;
    setBlur(World(), false);
    broadcastStatus(World(), GameStatus::Playing);
    Object().Destroy();
}

void CountDownController::setText(engine::SceneObject* label, const std::string& key) {
    SetLabelText(label, RemoveBackSlashEscapeString(UiText(key)));
}

} // namespace zt
