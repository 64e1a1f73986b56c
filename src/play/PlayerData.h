#pragma once

// The controller of one game. The game scene creates exactly one, on the scene object
// "PlayerObj". It owns the board (MatrixData), the level progression (LevelController) and the
// pool of piece views; it builds the board, sets up the displays of the way of playing, keeps
// the game status and runs the per-frame step.
//
// Its operations fall into groups, each in a file of its own:
// - PlayerData.cpp: creation, first run, the status broadcast, the per-frame step, the
//   game-over test and the back-key lock;
// - PlayerDataBoard.cpp: filling the board and giving each cell its view;
// - PlayerDataTurn.cpp: resolving or cancelling a trace, the drop, the refill, the tap-here hint;
// - PlayerDataFlow.cpp: the level-up sequences and the game-over sequence;
// - PlayerDataSnapshot.cpp: the best shot shown on the board after the game;
// - PlayerDataEffects.cpp: the effects of taps, paths and items, and the light quality;
//
// It composes parts that own their state: the play log (PlayLogUploader), the play clock
// (PlayClock), the displays it drives (PlayDisplays), the running tutorial (TutorialRunner),
// the saved-game record (SavedGame) and the trace in progress (PathTrace).
//
// The status is held three times: by the GameController (the relay every sender broadcasts
// to), here, and by the InputController. A change always travels GameController → PlayerData →
// InputController, synchronously.

#include "board/LevelController.h"
#include "board/MatrixData.h"
#include "board/Vocabulary.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "play/GameOverResults.h"
#include "play/IChangeColorblind.h"
#include "play/IChangeLightQuality.h"
#include "play/PathTrace.h"
#include "play/PlayClock.h"
#include "play/PlayDisplays.h"
#include "play/PlayLogUploader.h"
#include "play/SavedGame.h"
#include "play/TutorialRunner.h"
#include "presentation/AmbientMotion.h"
#include "presentation/BoardEffects.h"
#include "presentation/ElementViews.h"
#include "presentation/IElementViewHost.h"
#include "presentation/IReceiveGameStatus.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class AutoTraceController;
class CircleSliderController;
class ColorTable;
class ConfigDataController;
class GameController;
class GameDataController;
struct GameData;
class InputController;
class LevelBarController;
class TimeBarController;
class TutorialManager;
class UITutorialMessageController;
class UILevelController;
class UIMovesController;
class UIPathScoreController;
class UIScoreController;

class PlayerData : public engine::Component,
                   public IReceiveGameStatus,
                   public IElementViewHost,
                   public IChangeLightQuality,
                   public IChangeColorblind {
public:
    // Why the game ended.
    enum class Reason : std::int32_t {
        None = -1,
        NoMoreMoves = 0,      // no path of three on the refilled board
        NoMovesCount = 1,     // moves mode: no moves left
        OverTheTimeLimit = 2, // time mode: the bar ran out
    };
    // The tap-here hint.
    enum class NoSwipeStatus : std::int32_t { Wait = 0, Showing = 1 };
    // How a cell gets its view: a board filled at the start, a piece falling in after a turn, or
    // the best-shot board (the views' own enumeration).
    using ElementCreateType = zt::ElementCreateType;

    static constexpr std::int32_t SearchDepth = 20000;
    static constexpr float ElementSizeSelected = PathTrace::ElementSizeSelected;
    static constexpr float ElementSizeItemRemoveElement = 1.5f;
    // Seconds without a trace before the tap-here hint shows.
    static constexpr float NoSwipeHintSeconds = 10.0f;
    // The hint's ring, in the marker's scale: from just outside a piece (clear of its number
    // and sign) a little outwards.
    static constexpr float NoSwipeRingStart = 0.46f;
    static constexpr float NoSwipeRingEnd = 0.62f;
    // The wait between a resolution and the refill.
    static constexpr float RefillDelay = 0.5f;

    PlayerData();
    ~PlayerData() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnReceiveGameStatus(GameStatus status) override;
    // The app leaving the foreground or quitting saves the game (SavedGame).
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // The pause screen's light-quality choice: the frame rate, the fog and the effects follow it.
    void OnChangeLightQuality(LightQuality quality) override;
    // The pause screen's colour-blind switch: every piece view, used or not, and the goal
    // sliders show or hide their signs at once.
    void OnChangeColorblind(bool isOn) override;
    void ChangeColorBlindSign(bool isOn);
    zt::LightQuality CurrentLightQuality() const {
        return static_cast<zt::LightQuality>(lightQuality);
    }
    BoardEffects& Effects() { return effects; }

    // ---- the way of playing and the status ----
    PlayType GetPlayType() const { return playType; }
    PlayMode GetPlayMode() const { return playMode; }
    zt::PlayTypeMode GetPlayTypeMode() const { return playTypeMode; }
    zt::AutoPlay GetAutoPlay() const { return autoPlay; }
    zt::GameStatus GetGameStatus() const { return gameStatus; }
    void SetGameStatus(zt::GameStatus status) { gameStatus = status; }
    bool IsTimeMode() const { return playMode == PlayMode::TimeMode; }
    bool IsTutorialRunning() const { return tutorial.IsRunning(); }
    std::int32_t TutorialState() const { return tutorial.State(); }
    std::int32_t CompletedTutorialState() const { return tutorial.CompletedState(); }

    MatrixData& Matrix() { return *matrix; }
    LevelController& LevelControl() { return *levelControl; }
    ElementObjectsPool& ElementPool() { return *elementPool; }
    ColorTable* GetColorInfo() const { return colorInfo; }
    InputController* GetInputController() const { return inputController; }
    TimeBarController* GetTimeBarController() const { return displays.timeBar; }
    // The goal slider of a colour (moves mode); nullptr in time mode.
    CircleSliderController* GoalSlider(ColorInfo::ColorType color) const {
        return displays.goalSliders[static_cast<std::size_t>(color)];
    }
    Reason ReasonOfGameover() const { return reasonOfGameover; }
    std::int32_t ComboCount() const { return pathTrace.ComboCount(); }
    std::int32_t PathTotalPoints() const { return pathTrace.PathTotalPoints(); }
    int SelectableRow() const { return selectableRow; }
    int SelectableCol() const { return selectableCol; }
    void SetSelectable(int row, int col);
    NoSwipeStatus GetNoSwipeStatus() const { return noSwipeStatus; }
    bool IsCreateGameOverScreen() const { return isCreateGameOverScreen; }
    bool IsGameOverResume() const { return savedGame.IsGameOverResume(); }
    std::int32_t MaxElementNumber() const { return maxElementNumber; }
    std::int32_t MaxElementType() const { return maxElementType; }
    // Daily coins fell due while the game was over; the game-over screen grants them and
    // clears the flag.
    bool NotificationIsGameOver() const { return savedGame.NotificationIsGameOver(); }
    void NotificationIsGameOver(bool value) { savedGame.NotificationIsGameOver(value); }
    // The player leaves the game from its game-over screen: the saved game goes for good.
    void GiveUpSavedGame();

    // The scale of a selected piece view; the input switches it with the status.
    float ElementsSizeSelected() const { return pathTrace.ElementsSizeSelected(); }
    void SetElementsSizeSelected(float size) { pathTrace.SetElementsSizeSelected(size); }
    // The angle every cube view turns to; it wraps to 0 once it reaches 360.
    float RotationSpeed() override;

    // ---- the game-over test and the back key ----
    // Moves mode with no moves left is over (and says so in ReasonOfGameover); otherwise the game
    // is over when a reason has been set.
    bool IsGameOver();
    bool IsLockedBackKey() const { return isLockedBackKey; }
    void LockBackKey() { isLockedBackKey = true; }
    // Releases the lock a second from now, so the key press that closed a window does not
    // also pause the game.
    void UnLockBackKey();

    // ---- tracing (the input and the automatic tracer drive these) ----
    // The cell under a world point: false when the point hits no cell or the cell is empty. The
    // point is taken by reference: the browser build's compiler (with tail calls on) frees a
    // point passed on by value before the call it hands it to has read it.
    bool GetElementData(ElementData*& element, engine::Vec3& elementPosition,
                        const engine::Vec3& position, MatrixData::ElementMatrix& grid);
    // 1-based row and column. Starts a trace on that cell.
    bool BeginTouchScreen(int startRow, int startCol, std::int32_t elementType);
    // Extends the trace onto the cell (true), steps back when it is the cell before the last, or
    // refuses a cell that does not follow the last one.
    bool MoveTouchScreen(int startRow, int startCol, std::int32_t elementType);
    // Resolves the trace in progress (three pieces or more), or cancels a shorter one.
    void EndTouchScreen();
    // The remove-element item: takes the selected piece off the board and credits its points to
    // its colour's goal without using a move.
    void EndTouchScreenForItemRemoveElement();
    // Drops the trace without resolving it; isCancel when it was abandoned.
    void ResetTouchScreen(bool isCancel);
    MatrixData::TracedList& GetTracedList();

    // ---- the tutorial (TutorialRunner) ----
    // Shows the message of the step now shown (after its example path has been drawn).
    void DisplayNextTutorialMessage();
    // Marks `currentStatus` completed when it is the step now shown.
    void DidCompletedTutorial(std::int32_t currentStatus);
    // Moves the tutorial on to `currentTutorialStatus` as completed, unless the player is there
    // already; the new pieces follow the ordinary rates from then on.
    void SkipTutorialStep(std::int32_t currentTutorialStatus);
    // The guidance that follows the completed step, then the next step and its message.
    void TutorialNextStep();
    // The tutorial manager of this game; nullptr when its tutorial has ended.
    TutorialManager* GetTutorialManager() const { return tutorial.Manager(); }
    UITutorialMessageController* TutorialMessage() const { return tutorial.Message(); }

    // ---- the tap-here hint ----
    void ShowTapHereAtRowCol(int row, int col);
    void HideTapHere();
    engine::SceneObject* TapHereMarker() const { return tapHere.Get(); }

    // ---- world positions the effects aim at ----
    std::optional<engine::Vec3> GetSlierWorldPosition(ColorInfo::ColorType colorType) const;

    // ---- what the game-over screen is handed ----
    const GameOverResults& Results() const { return results; }

    // ---- the best shot, after the game (PlayerDataSnapshot.cpp) ----
    // The board shows the best shot: the snapshot board in place of the board, the goal
    // displays hidden and the best path drawn over it by the automatic tracer. Gives the path's
    // combo count, points and element type; false (logged, nothing changed) when the game
    // recorded no best path.
    bool ChangeSnapshotScreen(std::int32_t& comboCount, std::int32_t& totalPoints,
                              std::int32_t& elementType);
    // Puts the board of the game over back (from the backup kept when the game ended) and the
    // moves modes' goal rings; the time bar stays hidden.
    void RecoverySnapshotScreen();

    // ---- routines (kept so a test can see what is pending) ----
    bool IsRefillPending() const { return refillRoutine.IsRunning(); }
    bool IsLevelUpPending() const { return levelUpRoutine.IsRunning(); }
    bool IsGameOverPending() const { return gameOverRoutine.IsRunning(); }

    // One automatic move: searches the best path and has the tracer play it (automatic play).
    void AutoTrace();
    AutoTraceController* GetAutoTraceController() const { return autoTraceController; }

    // The score shown by the score display (0 without one).
    std::int32_t CurrentScore() const;

private:
    // The parts it composes act on its behalf.
    friend class PathTrace;
    friend class SavedGame;
    friend class TutorialRunner;

    // ---- creation and first run (PlayerData.cpp) ----
    void chooseWayOfPlaying(const GameData& saved);
    void createBoard(const GameData& saved);
    void createInput();
    void startMovesMode_1();
    void startMovesMode_2();
    void startTimeMode_1();
    void startTimeMode_2();
    void broadcastToGameController(zt::GameStatus status);
    void relayToInput(zt::GameStatus status);
    void applyTimeBarRun(zt::GameStatus oldStatus, zt::GameStatus newStatus);
    void checkTimeOut();
    void advanceNoSwipeTimer();
    void itemAddMoves(zt::GameStatus oldStatus, zt::GameStatus newStatus);
    void itemHint(zt::GameStatus oldStatus, zt::GameStatus newStatus);
    engine::Routine waitAndUnlockBackKey(float seconds);

    // ---- automatic play (PlayerDataAutoPlay.cpp) ----
    void initAutoPlay();
    void scheduleAutoTrace(float seconds);
    engine::Routine WaitAndAutoTrace(float waitTime);
    void autoTraceBestPath();
    // Buys two more moves when the automatic player's skill would (SkillModel.h).
    void autoBuyMoves();
    void relayToAutoTrace(zt::GameStatus status);
    void clearAutoTraceLine();

    // ---- board and views (PlayerDataBoard.cpp) ----
    bool createNewElementsData(ElementCreateType createType);
    // Puts the record at 1-based (row, col) of the grid and gives the cell its view.
    bool createElement(int row, int col, const ElementData& elementData,
                       ElementCreateType createType, MatrixData& targetMatrix);
    void giveElementView(ElementData& cell, ElementCreateType createType,
                         MatrixData::ElementMatrix& grid);
    void restoreSavedBoard();
    void setColorElementObject(const ElementData& cell, ElementObjectReference& view);
    void setMaterialToElementObject(MatrixData::ElementSelected selectType,
                                    ElementObjectReference& view, std::int32_t elementType,
                                    std::int32_t points);
    void showAsCube(ElementObjectReference& view, const ElementData& cell);
    void collapseView(ElementObjectReference& view, engine::Vec3 targetPoint);
    // Where the piece's view stands; the origin when the piece has no view.
    engine::Vec3 viewWorldPosition(std::int32_t instanceId);

    // ---- turn resolution (PlayerDataTurn.cpp) ----
    void creditGoals(ColorInfo::ColorType color, float& sliderSeconds);
    void grantComboTime();
    void checkLevel(ColorInfo::ColorType color, float sliderSeconds);
    void removeTracedPieces(engine::Vec3 targetPoint);
    void dropAllElementObject(MatrixData::ElementMatrix& grid);
    engine::Routine WaitAndNewElements(float seconds);

    // Automatic play inside a running tutorial; false when the step asks for no special move.
    bool autoPlayTutorialStep();
    bool showAutoTutorialExample();
    engine::Routine WaitAndAutoTutorialItem(float waitTime);

    // ---- effects and light quality (PlayerDataEffects.cpp) ----
    void CreateEffectInstance();
    // lastArrayPos: the index of the path's last piece in the trace; (x, y) where it stands.
    void playElementEffect(int lastArrayPos, float x, float y);
    void showElementTapEffect(int row, int col, std::int32_t elementType,
                              ElementTapEffectController::Size size, bool isFeedBack);
    void playItemAddMovesEffect();
    void applyLightQuality();

    // ---- the best shot (PlayerDataSnapshot.cpp) ----
    // Returns the cell's view to the pool (row and col are not used).
    void removeObject(ElementData& element, int row, int col);

    // ---- level-up and game over (PlayerDataFlow.cpp) ----
    engine::Routine WaitAndLevelUp(float waitTime);
    void WaitAndLevelUpTime(std::int32_t points);
    void showLevelUpWindow(std::int32_t levelCount, std::int32_t score);
    void createGameOverScreen();
    engine::Routine WaitAndGameOver(float waitTime);
    bool isRecordedAsOver() const;
    // The coins and play count of the game over the game ended with are stored already.
    bool isGameOverSettled() const;
    bool hasPlayablePath();
    // Achievements earned in play, marked in the settings record for the game-over screen to
    // report (services/AchievementInfo.h). The way of playing does not matter to a combo.
    void setAchievementCombo(zt::PlayTypeMode mode, std::int32_t combo, std::int32_t elementType);
    void setAchievementLevel(zt::PlayTypeMode mode, std::int32_t level);

    // ---- the way of playing and the status ----
    PlayType playType = PlayType::None;
    PlayMode playMode = PlayMode::None;
    zt::PlayTypeMode playTypeMode = zt::PlayTypeMode::None;
    zt::AutoPlay autoPlay = zt::AutoPlay::Manual;
    zt::GameStatus gameStatus = zt::GameStatus::Loading;
    TutorialRunner tutorial{*this};
    PathTrace pathTrace{*this};
    SavedGame savedGame{*this};
    std::int32_t themeId = 0;
    std::int32_t lightQuality = 0;

    // ---- the game ----
    std::unique_ptr<MatrixData> matrix;
    std::unique_ptr<LevelController> levelControl;
    std::unique_ptr<ElementObjectsPool> elementPool;
    Reason reasonOfGameover = Reason::None;
    float rotationSpeed = 0.0f;
    // The pieces' spin rests with the background on a board waiting for a touch.
    AmbientMotion spin;
    bool isLockedBackKey = false;
    int selectableRow = 0;
    int selectableCol = 0;
    float noSwipeTime = 0.0f;
    NoSwipeStatus noSwipeStatus = NoSwipeStatus::Wait;
    bool usedHint = false;
    bool isCreateGameOverScreen = false;
    PlayClock clock;
    PlayLogUploader playLog;
    std::int32_t maxElementNumber = 0;
    std::int32_t maxElementType = 0;
    GameOverResults results;
    std::string elementTemplate;

    // ---- partners, found once ----
    ConfigDataController* configDataInstance = nullptr;
    GameDataController* gameDataInstance = nullptr;
    GameController* gameCtrl = nullptr;
    engine::Handle<engine::SceneObject> gameCtrlObject;
    ColorTable* colorInfo = nullptr;
    InputController* inputController = nullptr;
    engine::Handle<engine::SceneObject> inputObject;
    PlayDisplays displays;
    engine::Handle<engine::SceneObject> tapHere;
    BoardEffects effects;

    AutoTraceController* autoTraceController = nullptr;
    engine::Handle<engine::SceneObject> autoTraceObject;
    bool autoTraceWaiting = false;
    // The tutorial step automatic play has given its time on screen.
    std::int32_t autoTutorialStepRead = ToInt(TutorialStatus::End);

    // ---- running routines ----
    engine::RoutineHandle refillRoutine;
    engine::RoutineHandle levelUpRoutine;
    engine::RoutineHandle gameOverRoutine;
    engine::RoutineHandle unlockBackKeyRoutine;
    engine::RoutineHandle autoTraceRoutine;
    engine::RoutineHandle autoTutorialRoutine;
};

} // namespace zt
