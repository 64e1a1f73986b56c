// Creation, first run, the status broadcast, the per-frame step, the game-over test and the
// back-key lock of PlayerData.

#include "play/PlayerData.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "persistence/GameDataController.h"
#include "platform/Log.h"
#include "play/GameController.h"
#include "play/InputController.h"
#include "play/TimeBarController.h"
#include "play/UICoinsController.h"
#include "presentation/ColorTable.h"
#include "presentation/ElementObjectsPool.h"
#include "presentation/LevelBarController.h"
#include "presentation/LightQualitySettings.h"
#include "presentation/ThemeTemplates.h"
#include "presentation/UIScoreController.h"
#include "services/Lang.h"
#include "services/LangGameScreen.h"
#include "services/SceneParameter.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

bool isTimeOrMoves(PlayMode mode) {
    return mode == PlayMode::MovesMode || mode == PlayMode::TimeMode;
}

// A saved game has pieces on its board; a cleared record (no saved game) has none. The first
// cell alone does not tell: after a path near the top it is one of the emptied cells.
bool holdsSavedBoard(const GameData& saved) {
    return std::any_of(saved.Element.begin(), saved.Element.end(), [](const ElementData& cell) {
        return cell.ElementType != ToInt(ElementType::None);
    });
}

} // namespace

PlayerData::PlayerData() = default;
PlayerData::~PlayerData() = default;

// ---------------------------------------------------------------------------------------------
// At creation

void PlayerData::Awake() {
    isLockedBackKey = false;
    configDataInstance = &ConfigDataController::Instance();
    gameDataInstance = &GameDataController::Instance();
    (void)configDataInstance->LoadData();
    (void)gameDataInstance->LoadData();
    const GameData& saved = gameDataInstance->Data;
    chooseWayOfPlaying(saved);

    clock.Restore(saved);
    maxElementNumber = saved.MaxElement == -1 ? 0 : saved.MaxElement;
    maxElementType = saved.MaxElementType == -1 ? 0 : saved.MaxElementType;

    for (std::size_t i = 0; i < saved.Achieve.size(); ++i) {
        if (saved.Achieve[i] == 0) {
            configDataInstance->SetAchievements(static_cast<std::int32_t>(i));
        }
    }

    themeId = configDataInstance->GetSkinId();
    lightQuality = ToInt(zt::GetLightQuality(configDataInstance->GetLightQuality(themeId)));
    World().SetTargetFrameRate(FrameRateFor(CurrentLightQuality()));

    tutorial.Init(saved, *configDataInstance);

    reasonOfGameover = static_cast<Reason>(saved.Reason);
    if (reasonOfGameover < Reason::None || reasonOfGameover > Reason::OverTheTimeLimit) {
        reasonOfGameover = Reason::None;
    }
    createBoard(saved);
    createInput();

    pathTrace.Reset();
    usedHint = false;
    displays.FindCanvas(World());
}

// The way of playing: a restored game keeps its own, whatever the menu chose. Whether it plays
// itself is this start's choice, never the one the game was saved under (the record keeps it
// for the builds that read it).
void PlayerData::chooseWayOfPlaying(const GameData& saved) {
    SceneParameter& parameter = SceneParameter::Instance();
    autoPlay = parameter.AutoPlay() == ToInt(AutoPlay::Auto) ? AutoPlay::Auto : AutoPlay::Manual;
    if (saved.PlayType != -1) {
        parameter.PlayType(saved.PlayType);
    }
    if (saved.PlayMode != -1) {
        parameter.PlayMode(saved.PlayMode);
    }
    playType = static_cast<PlayType>(parameter.PlayType());
    playMode = static_cast<PlayMode>(parameter.PlayMode());
    if (playType != PlayType::Easy && playType != PlayType::Hard) {
        platform::Log("PlayerData: no play type chosen; playing Easy");
        playType = PlayType::Easy;
    }
    if (!isTimeOrMoves(playMode)) {
        platform::Log("PlayerData: no play mode chosen; playing moves mode");
        playMode = PlayMode::MovesMode;
    }
    playTypeMode = zt::GetPlayTypeMode(playType, playMode);
}

// The board, the level progression (seeded before anything draws from it) and the pieces'
// views: a saved board comes back, else a new one is filled.
void PlayerData::createBoard(const GameData& saved) {
    matrix = std::make_unique<MatrixData>(playType, playMode);

    const std::int32_t level = saved.LevelCount >= 0 ? saved.LevelCount : 1;
    const LevelController::ElementRate rate = playMode == PlayMode::MovesMode && IsTutorialRunning()
                                                  ? LevelController::ElementRate::Tutorial
                                                  : LevelController::ElementRate::Normal;
    levelControl = std::make_unique<LevelController>(rate, level, playType, playMode);
    if (const auto seed = SceneParameter::Instance().GameSeed()) {
        levelControl->GetRandom().Seed(*seed);
    }
    platform::Log("PlayerData: random seed " +
                  std::to_string(levelControl->GetRandom().CurrentSeed()));

    if (engine::SceneObject* object = World().FindWithTag("GameController")) {
        gameCtrlObject = MakeHandle(*object);
        gameCtrl = object->GetComponent<GameController>();
    }
    if (gameCtrl == nullptr) {
        platform::Log("PlayerData: no GameController in the scene");
    } else {
        colorInfo = gameCtrl->GetColorInfo();
    }
    elementPool = std::make_unique<ElementObjectsPool>();

    if (holdsSavedBoard(saved)) {
        restoreSavedBoard();
    } else {
        createNewElementsData(ElementCreateType::New);
    }

    matrix->SetSnapShotElementFromGameData(saved.SnapShotElement, saved.SnapShotTracedElementList);
    matrix->SetSnapShotPoints(saved.SnapShotPoints);
}

void PlayerData::createInput() {
    if (engine::SceneObject* object =
            InstantiateThemeTemplate(World(), themeId, "/InputController")) {
        inputObject = MakeHandle(*object);
        inputController = object->GetComponent<InputController>();
        if (inputController == nullptr) {
            platform::Log("PlayerData: the input template has no InputController");
        }
    }
    if (inputController != nullptr) {
        inputController->Player = this;
        inputController->ElementPool = elementPool.get();
        inputController->ColorInfo = colorInfo;
        inputController->GameStatus = GameStatus::Playing;
    } else {
        platform::Log("PlayerData: no touch input in this game");
    }
}

// ---------------------------------------------------------------------------------------------
// When it first runs

void PlayerData::Start() {
    const GameData& saved = gameDataInstance->Data;
    if (IsTimeMode()) {
        startTimeMode_1();
    } else {
        startMovesMode_1();
    }

    displays.FindScores(World());
    if (displays.score != nullptr && saved.Score > 0) {
        displays.score->AddScore(saved.Score);
    }
    tutorial.Start();
    SetGameScreenLabels(World(), !IsTimeMode());

    if (IsTimeMode()) {
        startTimeMode_2();
    } else {
        startMovesMode_2();
    }
    CreateEffectInstance();
    playLog.Create(World());
    initAutoPlay();

    savedGame.RestoreStatus();
    if (IsTutorialRunning() && !savedGame.IsGameOverResume()) {
        // A resumed game shows its step's guidance and message again (one restored already
        // over has only its game-over screen to show).
        tutorial.Delay(1.0f, [this] {
            tutorial.NextStep();
            tutorial.ShowPath(tutorial.State());
        });
    }

    clock.StartPlaying();
    noSwipeTime = 0.0f;
    noSwipeStatus = NoSwipeStatus::Wait;

    if (engine::SceneObject* object = InstantiateThemeTemplate(World(), themeId, "/TapHere")) {
        tapHere = MakeHandle(*object);
    }
    HideTapHere();

    matrix->CheckNoMoreMove(matrix->Element, selectableRow, selectableCol);

    clock.FixPauseDuration(configDataInstance->AllCountPlay());
    savedGame.NotificationIsGameOver(false);
    if (saved.EndTime > 0) {
        savedGame.GrantAbsenceCoins(static_cast<GameStatus>(saved.Status));
    }
    displays.FindFog(World());
    applyLightQuality();
    // The saved file stays until what replaces it is on disk: the next save of this game
    // rewrites it whole, and leaving the game (game over, the pause screen) removes it. Removed
    // here, a failed save later (a full disk) would leave no copy of the game at all.
}

void PlayerData::startMovesMode_1() {
    const GameData& saved = gameDataInstance->Data;
    displays.FindLevelAndSliderCanvas(World(), levelControl->CurrentLevelCount());
    const bool showSign = configDataInstance->GetSign();
    for (int c = 0; c < ColorInfo::ColorCount; ++c) {
        const auto color = static_cast<ColorInfo::ColorType>(c);
        const std::int32_t goal = levelControl->PullSliderValueEachLevel(color);
        const std::int32_t rest = saved.SliderValue[c] >= 0 ? saved.SliderValue[c] : goal;
        levelControl->SetSliderValue(c, rest);
        displays.CreateGoalSlider(World(), themeId, c, rest, goal, colorInfo);
    }
    displays.CreateGoalsCaption(World(), themeId);
    ChangeColorBlindSign(showSign);

    const std::int32_t movesGoal = levelControl->PullMovesValueEachLevel();
    const std::int32_t movesRest = saved.MovesCount >= 0 ? saved.MovesCount : movesGoal;
    displays.FindMoves(World(), movesRest, movesGoal);
    levelControl->SetMovesCount(movesRest);
}

void PlayerData::startMovesMode_2() {
    savedGame.RestoreCoins(true);
}

void PlayerData::startTimeMode_1() {
    const GameData& saved = gameDataInstance->Data;
    displays.FindLevelAndSliderCanvas(World(), levelControl->CurrentLevelCount());
    displays.CreateTimeBar(World(), themeId, PlayClock::TimeModeSecondsLeft(saved));
    displays.CreateCountDown(World(), themeId);
    if (LevelBarController* levelBar = displays.FindLevelBar(World())) {
        const std::int32_t goal = levelControl->PullLevelVarValueEachLevel();
        const std::int32_t rest = saved.SliderValue[0] >= 0 ? saved.SliderValue[0] : goal;
        levelBar->Initialize(rest, goal);
        levelControl->SetLevelBarValue(rest);
    }
}

void PlayerData::startTimeMode_2() {
    savedGame.RestoreCoins(false);
}

void PlayerData::broadcastToGameController(GameStatus status) {
    if (engine::SceneObject* object = gameCtrlObject.Get()) {
        object->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, status);
    } else {
        platform::Log("PlayerData: no GameController to tell the status");
    }
}

// ---------------------------------------------------------------------------------------------
// The status broadcast

void PlayerData::OnReceiveGameStatus(GameStatus status) {
    if (status == GameStatus::Playing && gameStatus == GameStatus::Pause) {
        // The language may have changed on the pause screen.
        Lang::Instance().LoadLocalizedText();
        SetGameScreenLabels(World(), !IsTimeMode());
        if (displays.score != nullptr) {
            displays.score->ChangeLanguage();
        }
        tutorial.RefreshLanguage();
        if (!IsTimeMode()) {
            if (engine::SceneObject* coins = World().FindWithTag("UICoins")) {
                if (auto* display = coins->GetComponent<UICoinsController>()) {
                    display->ChangeLanguage();
                }
            }
        }
    }
    const GameStatus oldStatus = gameStatus;
    gameStatus = status;
    applyTimeBarRun(oldStatus, status);
    relayToInput(status);
    relayToAutoTrace(status);
    tutorial.OnGameStatus(status);
    itemAddMoves(oldStatus, status);
    itemHint(oldStatus, status);
    // A level is passed once its window hands the game back to play.
    if (oldStatus == GameStatus::LevelUp && status == GameStatus::Playing) {
        savedGame.SaveMove();
    }
}

void PlayerData::applyTimeBarRun(GameStatus oldStatus, GameStatus newStatus) {
    if (!IsTimeMode() || displays.timeBar == nullptr) {
        return;
    }
    const bool resumes = newStatus == GameStatus::Playing &&
                         (oldStatus == GameStatus::Pause || oldStatus == GameStatus::LevelUp);
    const bool stops = oldStatus == GameStatus::Playing &&
                       (newStatus == GameStatus::Pause || newStatus == GameStatus::LevelUp);
    if (resumes) {
        displays.timeBar->TimeBarStart();
    } else if (stops) {
        displays.timeBar->TimeBarStop();
    }
}

void PlayerData::relayToInput(GameStatus status) {
    if (engine::SceneObject* object = inputObject.Get()) {
        object->Broadcast(&IReceiveGameStatus::OnReceiveGameStatus, status);
    }
}

// ---------------------------------------------------------------------------------------------
// The per-frame step

void PlayerData::Update() {
    // Play animating keeps the scene's ambient motion going; a board waiting for a touch lets it
    // come to rest.
    if (IsRefillPending() || IsLevelUpPending() || IsGameOverPending() || IsTutorialRunning() ||
        autoPlay == zt::AutoPlay::Auto) {
        World().NoteMotion();
    }
    if (gameStatus != GameStatus::Playing) {
        return;
    }
    if (!isLockedBackKey && World().BackKeyDown()) {
        if (gameCtrl != nullptr) {
            gameCtrl->TapPauseButton();
        }
        return;
    }
    checkTimeOut();
    rotationSpeed += spin.Step(World());
    if (rotationSpeed > 360.0f) {
        rotationSpeed = 0.0f;
    }
    advanceNoSwipeTimer();
}

void PlayerData::checkTimeOut() {
    if (!IsTimeMode() || displays.timeBar == nullptr || !displays.timeBar->IsEnd()) {
        return;
    }
    // The trace in progress still counts: it is resolved as if the finger had lifted.
    EndTouchScreen();
    if (inputController != nullptr) {
        inputController->ClearLine();
    }
    reasonOfGameover = Reason::OverTheTimeLimit;
    broadcastToGameController(GameStatus::GameOver);
    createGameOverScreen();
}

void PlayerData::advanceNoSwipeTimer() {
    if (noSwipeStatus != NoSwipeStatus::Wait) {
        return;
    }
    noSwipeTime += World().DeltaTime();
    if (noSwipeTime > NoSwipeHintSeconds && !IsTutorialRunning()) {
        ShowTapHereAtRowCol(selectableRow, selectableCol);
    }
}

float PlayerData::RotationSpeed() {
    if (rotationSpeed >= 360.0f) {
        rotationSpeed = 0.0f;
    }
    return rotationSpeed;
}

void PlayerData::SetSelectable(int row, int col) {
    selectableRow = row;
    selectableCol = col;
}

// ---------------------------------------------------------------------------------------------
// The game-over test and the back key

bool PlayerData::IsGameOver() {
    if (playMode == PlayMode::MovesMode && levelControl->MovesCount() <= 0) {
        reasonOfGameover = Reason::NoMovesCount;
        return true;
    }
    return reasonOfGameover != Reason::None;
}

void PlayerData::UnLockBackKey() {
    StopRoutine(unlockBackKeyRoutine);
    unlockBackKeyRoutine = StartRoutine(waitAndUnlockBackKey(1.0f));
}

engine::Routine PlayerData::waitAndUnlockBackKey(float seconds) {
    co_await engine::WaitSeconds(seconds);
    isLockedBackKey = false;
}

std::int32_t PlayerData::CurrentScore() const {
    return displays.score != nullptr ? displays.score->GetScore() : 0;
}

std::optional<engine::Vec3>
PlayerData::GetSlierWorldPosition(ColorInfo::ColorType colorType) const {
    return displays.GoalSliderWorldPosition(colorType);
}

bool PlayerData::GetElementData(ElementData*& element, engine::Vec3& elementPosition,
                                const engine::Vec3& position, MatrixData::ElementMatrix& grid) {
    return pathTrace.CellAt(element, elementPosition, position, grid);
}

bool PlayerData::BeginTouchScreen(int startRow, int startCol, std::int32_t elementType) {
    return pathTrace.Begin(startRow, startCol, elementType);
}

bool PlayerData::MoveTouchScreen(int startRow, int startCol, std::int32_t elementType) {
    return pathTrace.Move(startRow, startCol, elementType);
}

MatrixData::TracedList& PlayerData::GetTracedList() {
    return matrix->TracedElementList();
}

void PlayerData::DisplayNextTutorialMessage() {
    tutorial.DisplayNextMessage();
}

void PlayerData::DidCompletedTutorial(std::int32_t currentStatus) {
    tutorial.DidComplete(currentStatus);
}

void PlayerData::SkipTutorialStep(std::int32_t currentTutorialStatus) {
    tutorial.SkipStep(currentTutorialStatus);
}

void PlayerData::TutorialNextStep() {
    tutorial.NextStep();
}

void PlayerData::OnApplicationPause(bool paused) {
    savedGame.Save(paused);
}

void PlayerData::OnApplicationQuit() {
    savedGame.Save(true);
}

void PlayerData::OnDestroy() {
    // The views live in the scene and go with it; the pool only forgets them.
    inputController = nullptr;
}

} // namespace zt
