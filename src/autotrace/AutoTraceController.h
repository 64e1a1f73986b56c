#pragma once

// The automatic tracer: draws a path on the board as if a finger traced it. A coloured line
// grows from cell to cell with an arrow at its tip, in the tutorial with a finger beside it, and
// in automatic play the path is really traced through the play controller's own trace
// operations and resolved like a finger's.
//
// One tracer serves four uses, told apart by TraceMode:
// - TraceSwipe (automatic play): SetSwipeDataList chooses among the best paths (PathChoice.h),
//   draws, traces and resolves it;
// - TraceOnly (the hint): the same choice, drawn and left on screen, nothing traced;
// - Tutorial: SetSwipeTutorialDataList draws the tutorial's example path slowly, with a finger;
// - SnapShot (the best-shot view): SetSnapShot rebuilds the best path's trace on the board now
//   shown and draws its whole line at once.
// ClearLine removes the drawing. The tracer moves only while its copy of the game status is
// Playing: in automatic play it receives the status broadcasts, so it waits through level-ups,
// pauses and item screens.
//
// Template type "AutoTraceController" (the game's template is "AutoTrace/AutoTraceController"),
// properties:
//     "arrowTemplate"   the arrow at the line's tip (default "AutoTrace/Arrow")
//     "fingerTemplate"  the tutorial's finger (default "AutoTrace/Finger")
//     "shadeTemplate"   the theme part of the spotlight on a tutorial example (default
//                       "/BoardShade": "Themes/<id>/BoardShade" or "Common/BoardShade";
//                       TutorialBoardShade.h)
// The line is the LineRenderer on the same object (one is added when the template has none);
// the arrow and the finger are the SpriteRenderers of their templates, placed as children. The
// arrow's template points it along its object's up direction, which the tracer turns along the
// line.

#include "autotrace/PathChoice.h"
#include "autotrace/SkillModel.h"
#include "board/ElementData.h"
#include "board/Enumerations.h"
#include "board/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/IReceiveGameStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zt::engine {
class Image;
class LineRenderer;
class SceneObject;
} // namespace zt::engine

namespace zt {

class AutoTracePlayer;
class ColorTable;
class TutorialBoardShade;

class AutoTraceController : public engine::Component, public IReceiveGameStatus {
public:
    enum class AutoTraceMode : std::int32_t {
        TraceOff = -1,
        TraceOnly = 0,
        TraceSwipe = 1,
        Tutorial = 2,
        SnapShot = 3,
    };

    enum class Step : std::int32_t {
        None = -1,
        Idle = 0,
        BeginTap = 1,
        MoveTap = 2,
        EndTap = 3,
        Num = 4,
    };

    using SortBy = pathchoice::SortBy;
    using DecisionListForBestPath = pathchoice::DecisionListForBestPath;

    // One cell of the path to draw.
    struct SwipeData {
        engine::Vec3 LinePosition; // the cell's line point
        std::int32_t ElementType = 0;
        std::int32_t Row = 0; // 1-based
        std::int32_t Col = 0; // 1-based
    };

    AutoTraceMode TraceMode = AutoTraceMode::TraceSwipe;
    // The choice rule; the play controller sets 2, the one rule there is.
    std::int32_t AIVersion = 0;

    AutoTraceController();
    ~AutoTraceController() override;

    // The play controller of this game, wrapped by play (PlayerDataTracePlayer): the tracer
    // reads the board through it and traces with its trace operations.
    void SetPlayer(std::unique_ptr<AutoTracePlayer> player);
    // Any other partner (tests). Not owned; nullptr leaves the tracer drawing nothing that
    // needs the board.
    void SetPlayer(AutoTracePlayer* player);
    // The colour table; when none is set, the scene's is taken when the tracer first runs.
    void SetColorInfo(const ColorTable* colorInfo) { colorInfo_ = colorInfo; }
    // The tracer's copy of the game status, set directly by the play controller at set-up.
    void SetGameStatus(zt::GameStatus status) { gameStatus = status; }
    zt::GameStatus GetGameStatus() const { return gameStatus; }

    // How the automatic moves are played (SkillModel.h); the perfect table unless set. The
    // skill's draws come from a random source of the tracer's own, seeded from gameSeed, so
    // they leave the game's draws of new pieces as they are.
    void SetSkill(const SkillModel& skill, std::uint64_t gameSeed);
    const SkillModel& Skill() const { return *skill_; }

    // Chooses among the board's best paths (after a best-path search) and starts drawing the
    // chosen one in the current mode. Without any path the previous drawing and step stay. An
    // automatic move of a skill other than perfect chooses as that skill does and waits its
    // choice time (ThinkSecondsLeft) before the finger goes down; a hint is always perfect.
    void SetSwipeDataList(PlayType playType);
    // Switches to Tutorial and starts drawing the board's tutorial example path.
    void SetSwipeTutorialDataList(PlayType playType);
    // Automatic play inside a tutorial: traces and resolves the board's tutorial example path
    // as an automatic move (TraceSwipe).
    void TraceTutorialPath();
    // Rebuilds the best shot's trace on the board now shown and draws its line at once.
    void SetSnapShot(PlayType playType);
    // Removes the drawing; a mode other than TraceSwipe becomes TraceOff.
    void ClearLine();

    void OnReceiveGameStatus(zt::GameStatus status) override;

    // Progress per second of the drawing for a path of listSize cells in a mode: a hint or an
    // automatic move runs at about 20 cells a second, a tutorial example at about 2.5.
    static float MoveSpeedFor(std::size_t listSize, AutoTraceMode mode);

    // What the tracer is doing, for the play controller and tests.
    Step CurrentStep() const { return step; }
    const std::vector<SwipeData>& SwipeList() const { return swipeList; }
    const std::vector<engine::Vec3>& LinePositionsList() const { return linePositionsList; }
    float MoveSpeed() const { return moveSpeed; }
    // Game time still to pass, while in play, before the chosen path's trace begins.
    float ThinkSecondsLeft() const { return thinkSeconds; }
    engine::LineRenderer* Line() const { return line; }
    engine::SceneObject* ArrowObject() const { return arrowObject; }
    engine::SceneObject* FingerObject() const { return fingerObject; }
    TutorialBoardShade* Shade() const { return shade; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void startSwipe(const std::vector<PathElement>& cells);
    // SetSwipeDataList for an automatic move of a skill other than perfect.
    void startSkilledSwipe(PlayType playType);
    // The tutorial's example path, drawn slowly (Tutorial) or traced at once (TraceSwipe).
    void swipeTutorialPath(AutoTraceMode mode, const char* what);
    void setSwipeSpeed(std::size_t listSize, AutoTraceMode autoTraceMode);
    void showShade();
    void stepBeginTap();
    void stepMoveTap();
    void stepEndTap();
    void updateLineRenderer(std::int32_t elementType);
    // From the cell the line reaches to the finger sprite's centre.
    engine::Vec2 fingerOffset() const;
    void setArrowAlpha(float alpha);
    void setFingerAlpha(float alpha);
    bool hasPlayer(const char* what) const;
    void cancelBegunTrace();

    zt::GameStatus gameStatus = zt::GameStatus::Playing;
    Step step = Step::None;
    std::vector<SwipeData> swipeList;
    std::size_t currentPosition = 0;
    std::size_t oldPosition = 0;
    std::int32_t currentElementType = 0;
    float progressTime = 0.0f;
    // An automatic move has begun a real trace on the board that is not resolved yet.
    bool traceBegun = false;
    float swipeSpeed = 1.0f;
    float moveSpeed = 0.0f;
    std::vector<engine::Vec3> linePositionsList;

    std::string arrowTemplate = "AutoTrace/Arrow";
    std::string fingerTemplate = "AutoTrace/Finger";
    std::string shadeTemplate = "/BoardShade";
    TutorialBoardShade* shade = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::SceneObject* arrowObject = nullptr;
    engine::Image* arrow = nullptr;
    engine::SceneObject* fingerObject = nullptr;
    engine::Image* finger = nullptr;

    const SkillModel* skill_ = &SkillTable(zt::Skill::Perfect);
    Random skillRandom{0};
    float thinkSeconds = 0.0f;
    // The level of the last skilled choice: the first choice of a level reads its goals first.
    std::int32_t levelOfLastChoice = 0;

    AutoTracePlayer* Player = nullptr;
    std::unique_ptr<AutoTracePlayer> ownedPlayer;
    const ColorTable* colorInfo_ = nullptr;
};

} // namespace zt
