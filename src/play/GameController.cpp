#include "play/GameController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "play/PlayerData.h"
#include "play/UIRemoveElementController.h"
#include "presentation/ColorTable.h"
#include "presentation/GameBackgroundController.h"
#include "presentation/LightQualitySettings.h"
#include "presentation/PositionInfo.h"
#include "presentation/ThemeManager.h"
#include "presentation/ThemeTemplates.h"
#include "services/Lang.h"
#include "services/SceneParameter.h"
#include "services/SoundController.h"
#include "services/ThemeId.h"
#include "services/UiServices.h"

#include <string>

namespace zt {
namespace {

// Gives one tagged canvas its layout resolution. A missing object and an object without a Canvas
// are treated alike: one log line, and the caller goes on with the next canvas.
void setReferenceResolution(engine::World& world, std::string_view tag, Point2 resolution) {
    engine::SceneObject* object = world.FindWithTag(tag);
    engine::Canvas* canvas = object != nullptr ? object->GetComponent<engine::Canvas>() : nullptr;
    if (canvas == nullptr) {
        platform::Log("GameController: no canvas tagged " + std::string(tag));
        return;
    }
    canvas->referenceResolution = {resolution.x, resolution.y};
}

} // namespace

// The remove-element screen covers the top bar and the goal rings while a piece is chosen. It
// is drawn for the phone's column in the middle of the screen; beside the board it moves onto
// the panel, at the panel's size, so that it covers no cell.
void GameController::placeOverThePanel(engine::SceneObject& screen) const {
    const ScreenLayout layout = PositionInfo::Layout();
    const auto* windows = canvas != nullptr ? canvas->GetComponent<engine::Canvas>() : nullptr;
    if (layout.arrangement != ScreenLayout::Arrangement::Side || windows == nullptr) {
        return;
    }
    const float ratio = layout.unitPixels / windows->ScaleFor(World().Screen());
    constexpr float baseTopY = 226.0f; // the top bar's place in the 568-unit column
    screen.SetLocalPosition({layout.panelX * ratio, (layout.topY - baseTopY) * ratio, 0.0f});
    screen.SetLocalScale({ratio, ratio, 1.0f});
}

// ---------------------------------------------------------------------------------------------
// Set-up

void GameController::Awake() {
    if (World().ScreenWidth() > 0 && World().ScreenHeight() > 0) {
        PositionInfo::SetScreenSize(World().ScreenWidth(), World().ScreenHeight());
    }
    gameStatus = GameStatus::Loading;

    ConfigDataController& config = ConfigDataController::Instance();
    GameDataController& gameData = GameDataController::Instance();
    (void)config.LoadData();
    (void)gameData.LoadData();
    Lang::SetResourceFolder(World().AssetsDir());
    Lang::Instance().LoadData();
    const SceneParameter& parameter = SceneParameter::Instance();
    const std::int32_t savedType = gameData.Data.PlayType;
    const std::int32_t savedMode = gameData.Data.PlayMode;
    playType = static_cast<PlayType>(savedType != -1 ? savedType : parameter.PlayType());
    playMode = static_cast<PlayMode>(savedMode != -1 ? savedMode : parameter.PlayMode());
    if (playMode != PlayMode::TimeMode) {
        playMode = PlayMode::MovesMode;
    }
    if (playType != PlayType::Hard) {
        playType = PlayType::Easy;
    }
    themeId = config.GetSkinId();
    layOutCanvases();

    // The mixer is the sound's one controller for now: the music is part of the scene template.
    engine::AudioMixer::Instance().SetFloat(engine::AudioMixer::kMusicVolume,
                                            config.CanPlayBGM() ? config.GetVolumeBgm()
                                                                : engine::AudioMixer::kMinVolume);
    engine::AudioMixer::Instance().SetFloat(engine::AudioMixer::kSfxVolume,
                                            config.CanPlaySfx() ? config.GetVolumeSfx()
                                                                : engine::AudioMixer::kMinVolume);
    if (SoundController* sound = SoundController::get(World())) {
        sound->Play(SoundController::AudioSourceType::BGM);
    }

    placeCamera();
    placeColorTable();
    placeBackground();

    engine::SceneObject& object = World().CreateObject("PlayerObj");
    playerObject = MakeHandle(object);
    player = &object.AddComponent<PlayerData>();

    placePlayInterface();
    if (engine::SceneObject* record = World().FindWithTag("RecordMovieButton")) {
        record->SetActive(false);
    }
}

// Applies both volumes again by the rule used in Awake: a channel that is switched off gets
// kMinVolume, while its volume setting itself is left untouched.
void GameController::Start() {
    const ConfigDataController& config = ConfigDataController::Instance();
    engine::AudioMixer::Instance().SetFloat(engine::AudioMixer::kSfxVolume,
                                            config.CanPlaySfx() ? config.GetVolumeSfx()
                                                                : engine::AudioMixer::kMinVolume);
    engine::AudioMixer::Instance().SetFloat(engine::AudioMixer::kMusicVolume,
                                            config.CanPlayBGM() ? config.GetVolumeBgm()
                                                                : engine::AudioMixer::kMinVolume);
}

void GameController::layOutCanvases() {
    // The windows keep the phone's proportions in the middle of the screen; the play interface
    // spans the whole screen, so that beside the board its panel can stand on the right.
    const Point2 windows =
        PositionInfo::GetCanvasScalerReferenceResolution(PositionInfo::GetiOSDeviceType());
    setReferenceResolution(World(), "UICanvas", windows);
    setReferenceResolution(World(), "CircleSliderCanvas", windows);
    setReferenceResolution(World(), "UICanvasPlayUI",
                           PositionInfo::GetPlayInterfaceReferenceResolution());
    canvas = World().FindWithTag("UICanvas");
    canvasPlayUI = World().FindWithTag("UICanvasPlayUI");
    if (engine::SceneObject* sliders = World().FindWithTag("CircleSliderCanvas")) {
        const Point3 at = PositionInfo::GetSliderCanvasPosition();
        sliders->SetLocalPosition({at.x, at.y, at.z});
        const ScreenLayout layout = PositionInfo::Layout();
        const float scale = playMode == PlayMode::TimeMode ? layout.timeBarUnitsPerRingUnit
                                                           : layout.sliderUnitsPerRingUnit;
        sliders->SetLocalScale({scale, scale, scale});
    }
}

// Uses themeId for the glow, so it must run after the records are loaded. Without a ThemeManager
// the camera keeps its own background colour, but the glow is still set.
void GameController::placeCamera() {
    engine::SceneObject* object = World().FindWithTag("MainCamera");
    if (object == nullptr) {
        platform::Log("GameController: no object tagged MainCamera");
        return;
    }
    const Point3 at = PositionInfo::GetCameraPosition();
    object->SetLocalPosition({at.x, at.y, at.z});
    if (auto* camera = object->GetComponent<engine::Camera>()) {
        if (const ThemeManager* themes = ThemeManager::get(World())) {
            camera->backgroundColor = themes->GetCameraBackgroundColor();
        }
        const LightQuality quality =
            zt::GetLightQuality(ConfigDataController::Instance().GetLightQuality(themeId));
        camera->SetGlow(GlowOn(themeId, quality));
    }
}

// colorInfo stays null when the template or its ColorTable is missing, so callers of GetColorInfo
// must be ready for null.
void GameController::placeColorTable() {
    engine::SceneObject* object = InstantiateThemeTemplate(World(), themeId, "/ColorManager");
    colorInfo = object != nullptr ? object->GetComponent<ColorTable>() : nullptr;
    if (colorInfo == nullptr) {
        platform::Log("GameController: no colour table; pieces keep their template colours");
    }
}

void GameController::placeBackground() {
    engine::SceneObject* object =
        InstantiateThemeTemplate(World(), themeId, "/GameBackground/Background");
    if (object == nullptr) {
        return;
    }
    if (auto* background = object->GetComponent<GameBackgroundController>()) {
        background->SetPlayType(playType);
    }
    // The background stays centred on the camera; Candy's also keeps its distance from it.
    const Point3 camera = PositionInfo::GetCameraPosition();
    const float depth = themeId == ToInt(ThemesType::Candy) ? -PositionInfo::GetAdjust() : 0.0f;
    object->SetLocalPosition({camera.x, camera.y, depth});
}

// Without the play canvas there is neither an interface nor a coins display, because placeItemBar
// is reached only from a placed interface.
void GameController::placePlayInterface() {
    if (canvasPlayUI == nullptr) {
        platform::Log("GameController: no object tagged UICanvasPlayUI; no play interface");
        return;
    }
    const char* part = playMode == PlayMode::TimeMode ? "/UI/UIPlay_Time" : "/UI/UIPlay";
    if (engine::SceneObject* object =
            InstantiateThemeTemplate(World(), themeId, part, canvasPlayUI, false)) {
        uiPlay = MakeHandle(*object);
        placeItemBar(*object);
    }
}

// The coins display sits in the interface's bottom bar; in the moves modes it carries the item
// buttons, whose confirmation window hangs beside the bar.
void GameController::placeItemBar(engine::SceneObject& playInterface) {
    const bool time = playMode == PlayMode::TimeMode;
    engine::SceneObject* bottom = playInterface.FindChild("Bottom");
    if (bottom == nullptr) {
        platform::Log("GameController: the play interface has no Bottom; no coins display");
        return;
    }
    InstantiateThemeTemplate(World(), themeId, time ? "/Coins/UICoinsTime" : "/Coins/UICoins",
                             bottom, false);
    if (!time) {
        InstantiateThemeTemplate(World(), themeId, "/UI/PlayConfirm", &playInterface, false);
    }
}

// ---------------------------------------------------------------------------------------------
// The status relay

void GameController::OnReceiveGameStatus(GameStatus status) {
    if (gameStatus == GameStatus::Pause && status == GameStatus::Playing) {
        if (engine::SceneObject* screen = pause.Get()) {
            screen->Destroy();
        }
        pause.Reset();
    }
    if (gameStatus == GameStatus::ItemRemoveElement &&
        (status == GameStatus::Playing || status == GameStatus::LevelUp)) {
        if (engine::SceneObject* screen = removeElement.Get()) {
            screen->Destroy();
        }
        removeElement.Reset();
    }
    gameStatus = status;
    if (engine::SceneObject* object = playerObject.Get()) {
        object->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, status);
    }
}

bool GameController::acceptRequest(GameStatus request) {
    if (gameStatus != GameStatus::Playing) {
        return false;
    }
    PlayUiSound(UiSound::System);
    gameStatus = request;
    if (engine::SceneObject* object = playerObject.Get()) {
        object->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, request);
    }
    return true;
}

// The screen is created after acceptRequest has broadcast the status, so the player object hears
// of the pause before the screen exists.
void GameController::TapPauseButton() {
    if (acceptRequest(GameStatus::Pause)) {
        createPauseScreen();
    }
}

void GameController::TapRemoveElementButton() {
    if (acceptRequest(GameStatus::ItemRemoveElement)) {
        createRemoveElementScreen();
    }
}

// No screen is opened here; the broadcast in acceptRequest is all this request does, and its
// result is not needed. TapHintButton works the same way.
void GameController::TapAddMovesButton() {
    acceptRequest(GameStatus::ItemAddMoves);
}

void GameController::TapHintButton() {
    acceptRequest(GameStatus::ItemHint);
}

void GameController::createPauseScreen() {
    engine::SceneObject* screen = InstantiateThemeTemplate(World(), themeId, "/UI/UIPause", canvas);
    if (screen == nullptr) {
        return;
    }
    // OnRecieveGameStatus destroys the screen through this handle when play resumes.
    pause = MakeHandle(*screen);
}

void GameController::createRemoveElementScreen() {
    if (canvas == nullptr) {
        platform::Log("GameController: no object tagged UICanvas for the remove-element screen");
        return;
    }
    engine::SceneObject* screen =
        InstantiateThemeTemplate(World(), themeId, "/UI/UIRemoveElement", canvas);
    if (screen != nullptr) {
        placeOverThePanel(*screen);
        removeElement = MakeHandle(*screen);
        if (auto* controller = screen->GetComponent<UIRemoveElementController>()) {
            controller->PlayType = playType;
            if (engine::SceneObject* object = playerObject.Get()) {
                controller->PlayerObject = MakeHandle(*object);
            }
        }
    }
}

} // namespace zt
