#include "autotrace/AutoTraceController.h"

#include "autotrace/AutoTracePlayer.h"
#include "autotrace/SkilledPathChoice.h"
#include "autotrace/TutorialBoardShade.h"
#include "board/CellPlace.h"
#include "board/ColorInfo.h"
#include "board/LevelController.h"
#include "board/MatrixData.h"
#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/LineRenderer.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"
#include "presentation/ColorTable.h"
#include "presentation/PositionInfo.h"
#include "presentation/ThemeTemplates.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace zt {

namespace {

constexpr std::string_view Who = "AutoTraceController";
// The finger leans a little, as a hand would hold it.
constexpr float FingerTilt = 20.0f;
constexpr float FingerDepth = -0.5f;
// Where the drawn fingertip lies on the finger sprite, in halves of its size from its centre,
// before the lean: the hand points at the lower-right corner of the cell the line reaches, so
// that it leaves the next cells' numbers in sight.
constexpr engine::Vec2 FingertipOnSprite{-0.08f, 0.96f};
// The line and its arrowhead stop this far short of the last cell's centre, so that the
// arrowhead leaves that piece's number in sight.
constexpr float TipShortOfLastCell = PositionInfo::DurationCol / 3.0f;

void logLine(std::string_view text) {
    platform::Log(std::string(Who) + ": " + std::string(text));
}

// The line as shown: on its way into the path's last cell, its tip goes no further than
// TipShortOfLastCell before that cell's centre.
std::vector<engine::Vec3> shownLine(const std::vector<engine::Vec3>& drawn,
                                    const std::vector<AutoTraceController::SwipeData>& path) {
    std::vector<engine::Vec3> shown = drawn;
    const std::size_t count = path.size();
    if (count < 2 || shown.size() != count || shown[count - 2] != path[count - 2].LinePosition) {
        return shown;
    }
    const engine::Vec3 from = path[count - 2].LinePosition;
    const engine::Vec3 segment = path[count - 1].LinePosition - from;
    const float length = segment.Length();
    if (length <= 0.0f) {
        return shown;
    }
    const float reach = std::max(0.0f, length - TipShortOfLastCell);
    if ((shown.back() - from).Length() > reach) {
        shown.back() = from + segment * (reach / length);
    }
    return shown;
}

engine::Vec3 linePoint(int row, int col) {
    const Point3 p = PositionInfo::GetItemLinePositionRowCol(row, col);
    return {p.x, p.y, p.z};
}

// A sprite child made from a template; nullptr (logged) when the template or its sprite is
// missing.
engine::Image* makeSprite(engine::SceneObject& parent, const std::string& path,
                          engine::SceneObject*& object) {
    object = parent.World().Instantiate(path, &parent);
    if (object == nullptr) {
        logLine("no template \"" + path + "\"");
        return nullptr;
    }
    auto* sprite = object->GetComponentInChildren<engine::Image>(true);
    if (sprite == nullptr) {
        logLine("template \"" + path + "\" has no sprite");
    }
    return sprite;
}

} // namespace

AutoTraceController::AutoTraceController() = default;
AutoTraceController::~AutoTraceController() = default;

void AutoTraceController::SetPlayer(std::unique_ptr<AutoTracePlayer> player) {
    cancelBegunTrace();
    ownedPlayer = std::move(player);
    Player = ownedPlayer.get();
}

void AutoTraceController::SetSkill(const SkillModel& skill, std::uint64_t gameSeed) {
    skill_ = &skill;
    // A fixed odd constant apart from the game's own sequence, so that the skill's draws and
    // the new pieces' draws never run in step.
    skillRandom.Seed(gameSeed ^ 0x9E3779B97F4A7C15ull);
    levelOfLastChoice = 0;
}

void AutoTraceController::SetPlayer(AutoTracePlayer* player) {
    cancelBegunTrace();
    ownedPlayer.reset();
    Player = player;
}

float AutoTraceController::MoveSpeedFor(std::size_t listSize, AutoTraceMode mode) {
    const float base = mode == AutoTraceMode::Tutorial ? 2.5f : 20.0f;
    float extra = 2.0f;
    if (listSize >= 6 && listSize <= 10) {
        extra = 0.5f;
    } else if (listSize >= 12 && listSize <= 15) {
        extra = 1.0f;
    } else if (listSize >= 17 && listSize <= 20) {
        extra = 1.5f;
    }
    return base + extra;
}

void AutoTraceController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "arrowTemplate", arrowTemplate, Who);
    engine::ReadString(properties, "fingerTemplate", fingerTemplate, Who);
    engine::ReadString(properties, "shadeTemplate", shadeTemplate, Who);
}

void AutoTraceController::Awake() {
    line = Object().GetComponent<engine::LineRenderer>();
    if (line == nullptr) {
        line = &Object().AddComponent<engine::LineRenderer>();
    }
    line->useWorldSpace = true;
    line->positions.clear();

    arrow = makeSprite(Object(), arrowTemplate, arrowObject);
    setArrowAlpha(0.0f);

    finger = makeSprite(Object(), fingerTemplate, fingerObject);
    if (finger != nullptr) {
        finger->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    if (fingerObject != nullptr) {
        fingerObject->SetLocalEulerAngles({0.0f, 0.0f, FingerTilt});
        fingerObject->SetActive(false);
    }

    // The shades are the size of the theme's pieces, so the theme names the template.
    const std::int32_t themeId = ConfigDataController::Instance().GetSkinId();
    if (engine::SceneObject* object =
            InstantiateThemeTemplate(World(), themeId, shadeTemplate, &Object())) {
        shade = object->GetComponent<TutorialBoardShade>();
    }
    if (shade == nullptr) {
        logLine("no board shade in \"" + shadeTemplate + "\": the example shows undimmed");
    }
}

void AutoTraceController::Start() {
    if (colorInfo_ == nullptr) {
        colorInfo_ = ColorTable::Find(World());
        if (colorInfo_ == nullptr) {
            logLine("no colour table: the line keeps its template colours");
        }
    }
}

void AutoTraceController::OnReceiveGameStatus(zt::GameStatus status) {
    gameStatus = status;
}

void AutoTraceController::Update() {
    if (gameStatus != zt::GameStatus::Playing) {
        return;
    }
    switch (step) {
    case Step::BeginTap:
        if (thinkSeconds > 0.0f) {
            thinkSeconds -= World().DeltaTime();
            if (thinkSeconds > 0.0f) {
                break;
            }
            thinkSeconds = 0.0f;
        }
        stepBeginTap();
        break;
    case Step::MoveTap:
        stepMoveTap();
        break;
    case Step::EndTap:
        stepEndTap();
        break;
    case Step::None:
    case Step::Idle:
    case Step::Num:
        break;
    }
}

bool AutoTraceController::hasPlayer(const char* what) const {
    if (Player == nullptr) {
        logLine(std::string("no player to ") + what);
        return false;
    }
    return true;
}

void AutoTraceController::SetSwipeDataList(PlayType playType) {
    if (!hasPlayer("choose a path for")) {
        return;
    }
    if (TraceMode == AutoTraceMode::TraceOnly) {
        // A hint is asked for only in play. When it ends automatic play, the tracer was told
        // the hint's item status a moment ago and will not be told the Playing that follows
        // (in manual play it hears no broadcasts): without this it would wait for good.
        gameStatus = zt::GameStatus::Playing;
    }
    if (TraceMode == AutoTraceMode::TraceSwipe && !skill_->IsPerfect()) {
        startSkilledSwipe(playType);
        return;
    }
    const auto chosen = pathchoice::ChoosePath(Player->Matrix(), Player->LevelControl(), playType);
    if (!chosen) {
        return;
    }
    startSwipe(chosen->Cells);
}

void AutoTraceController::startSkilledSwipe(PlayType playType) {
    const MatrixData& matrix = Player->Matrix();
    const LevelController& levels = Player->LevelControl();
    const auto chosen = pathchoice::ChooseSkilledPath(
        matrix.BestPath, playType, pathchoice::ReadLevelProgress(levels), *skill_, skillRandom);
    if (!chosen) {
        return;
    }
    std::size_t longest = 0;
    for (const ElementsPathList& path : matrix.BestPath) {
        longest = std::max(longest, path.PathList.size());
    }
    const std::int32_t level = levels.CurrentLevelCount();
    const bool newLevel = level != levelOfLastChoice;
    levelOfLastChoice = level;
    const auto think = static_cast<float>(DrawChoiceSeconds(
        *skill_, skillRandom, longest, newLevel, levels.GetPlayMode() == PlayMode::TimeMode));
    startSwipe(chosen->Cells);
    thinkSeconds = think;
}

void AutoTraceController::SetSwipeTutorialDataList(PlayType playType) {
    (void)playType; // the example was searched for this board's way of playing already
    swipeTutorialPath(AutoTraceMode::Tutorial, "draw the tutorial path for");
}

void AutoTraceController::TraceTutorialPath() {
    swipeTutorialPath(AutoTraceMode::TraceSwipe, "trace the tutorial path for");
}

void AutoTraceController::swipeTutorialPath(AutoTraceMode mode, const char* what) {
    TraceMode = mode;
    if (!hasPlayer(what)) {
        return;
    }
    const std::vector<PathElement>& cells = Player->Matrix().TutorialPath.PathList;
    if (cells.empty()) {
        logLine("the tutorial path is empty");
        return;
    }
    startSwipe(cells);
}

// A drawing that replaces an automatic move half way (a hint taken meanwhile, the best shot)
// must not leave that move's cells traced on the board, or the next trace would grow out of
// them.
void AutoTraceController::cancelBegunTrace() {
    if (traceBegun) {
        traceBegun = false;
        if (Player != nullptr) {
            Player->ResetTouchScreen(true);
        }
    }
}

void AutoTraceController::startSwipe(const std::vector<PathElement>& cells) {
    cancelBegunTrace();
    swipeList.clear();
    linePositionsList.clear();
    for (const PathElement& cell : cells) {
        swipeList.push_back({linePoint(cell.Row, cell.Col), cell.ElementType, cell.Row, cell.Col});
    }
    Player->SetSelectable(swipeList.front().Row, swipeList.front().Col);
    setSwipeSpeed(swipeList.size(), TraceMode);
    showShade();
    currentPosition = 0;
    oldPosition = 0;
    progressTime = 0.0f;
    thinkSeconds = 0.0f;
    step = Step::BeginTap;
}

// The board outside a tutorial example is dimmed while the example stands; a hint or an
// automatic move is drawn over the board as it is.
void AutoTraceController::showShade() {
    if (shade == nullptr) {
        return;
    }
    if (TraceMode != AutoTraceMode::Tutorial) {
        shade->Hide();
        return;
    }
    std::vector<std::pair<int, int>> cells;
    for (const SwipeData& cell : swipeList) {
        cells.emplace_back(cell.Row, cell.Col);
    }
    shade->Show(cells);
}

void AutoTraceController::setSwipeSpeed(std::size_t listSize, AutoTraceMode autoTraceMode) {
    swipeSpeed = 1.0f;
    moveSpeed = MoveSpeedFor(listSize, autoTraceMode);
    if (autoTraceMode == AutoTraceMode::TraceSwipe && skill_->cellsPerSecond > 0) {
        moveSpeed = static_cast<float>(DrawCellsPerSecond(*skill_, skillRandom));
    }
}

void AutoTraceController::stepBeginTap() {
    if (swipeList.empty()) {
        step = Step::Idle;
        return;
    }
    const SwipeData& first = swipeList.front();
    currentElementType = first.ElementType;
    if (TraceMode == AutoTraceMode::TraceSwipe && hasPlayer("begin a trace for")) {
        traceBegun = Player->BeginTouchScreen(first.Row, first.Col, first.ElementType);
    }
    step = Step::MoveTap;
}

void AutoTraceController::stepMoveTap() {
    const std::size_t count = swipeList.size();
    linePositionsList.clear();
    for (std::size_t i = 0; i < currentPosition && i < count; ++i) {
        linePositionsList.push_back(swipeList[i].LinePosition);
    }
    progressTime += World().DeltaTime() * swipeSpeed * moveSpeed;
    if (currentPosition >= 1 && currentPosition < count) {
        // The tip never runs past the cell it is heading for, even on the frame it gets there.
        const float t = std::clamp(progressTime / swipeSpeed, 0.0f, 1.0f);
        linePositionsList.push_back(engine::Vec3::Lerp(swipeList[currentPosition - 1].LinePosition,
                                                       swipeList[currentPosition].LinePosition, t));
    }
    if (progressTime > swipeSpeed) {
        if (TraceMode == AutoTraceMode::TraceSwipe && currentPosition < count &&
            hasPlayer("extend a trace for")) {
            const SwipeData& cell = swipeList[currentPosition];
            Player->MoveTouchScreen(cell.Row, cell.Col, cell.ElementType);
        }
        // What is left over counts towards the next cell, so the drawing keeps its pace in
        // cells per second whatever the frame rate.
        progressTime = std::min(progressTime - swipeSpeed, swipeSpeed);
        currentPosition += 1;
        if (currentPosition > oldPosition && currentPosition <= count) {
            PlayUiSound(UiSound::TraceLine);
            oldPosition = currentPosition;
        }
        if (currentPosition > count) {
            step = Step::EndTap;
        }
    }
    if (linePositionsList.size() > 1) {
        updateLineRenderer(currentElementType);
    }
}

void AutoTraceController::stepEndTap() {
    if (TraceMode == AutoTraceMode::TraceSwipe) {
        traceBegun = false;
        if (hasPlayer("resolve a trace for")) {
            Player->EndTouchScreen();
        }
    } else if (TraceMode == AutoTraceMode::Tutorial) {
        setFingerAlpha(0.5f);
        if (hasPlayer("show the next tutorial message for")) {
            Player->DisplayNextTutorialMessage();
        }
    }
    linePositionsList.clear();
    if (TraceMode == AutoTraceMode::TraceSwipe) {
        updateLineRenderer(currentElementType);
    }
    // The resolution may already have started the next move; leave that one running.
    if (step == Step::EndTap) {
        step = Step::Idle;
    }
}

void AutoTraceController::SetSnapShot(PlayType playType) {
    (void)playType; // the best shot is replayed on the board of its own game
    cancelBegunTrace();
    swipeList.clear();
    linePositionsList.clear();
    step = Step::Idle;
    if (shade != nullptr) {
        shade->Hide();
    }
    if (!hasPlayer("replay the best shot for")) {
        return;
    }
    MatrixData& matrix = Player->Matrix();
    MatrixData::TracedList& trace = matrix.TracedElementList();
    trace.clear();
    // The board now shows the snapshot board, so each traced cell's record in the board is the
    // snapshot's own, with the view identity of the piece now shown there.
    for (const ElementData& entry : matrix.SnapShotTracedElementList) {
        const CellPlace place = CellPlace::Of(entry);
        if (!place.OnBoard()) {
            logLine("a best-shot cell lies off the board");
            continue;
        }
        matrix.AddElementToTracedList(&CellAt(matrix.Element, place), place, trace, matrix.Element);
        swipeList.push_back(
            {linePoint(entry.Row, entry.Col), entry.ElementType, entry.Row, entry.Col});
        linePositionsList.push_back(swipeList.back().LinePosition);
    }
    if (swipeList.empty()) {
        return;
    }
    // Rescore once the whole trace stands, through its last cell: the trace operation only
    // rescores a cell that is already traced, unless that cell is the one before the last,
    // which it takes as a step back. Rescoring through the first cell after each entry would
    // step back from every second one and leave a trace of one.
    const SwipeData& last = swipeList.back();
    Player->MoveTouchScreen(last.Row, last.Col, last.ElementType);
    currentElementType = last.ElementType;
    updateLineRenderer(last.ElementType);
}

void AutoTraceController::ClearLine() {
    cancelBegunTrace();
    step = Step::Idle;
    thinkSeconds = 0.0f;
    if (fingerObject != nullptr) {
        fingerObject->SetActive(false);
    }
    linePositionsList.clear();
    updateLineRenderer(currentElementType);
    setArrowAlpha(0.0f);
    if (shade != nullptr) {
        shade->Hide();
    }
    if (TraceMode != AutoTraceMode::TraceSwipe) {
        TraceMode = AutoTraceMode::TraceOff;
    }
}

void AutoTraceController::updateLineRenderer(std::int32_t elementType) {
    if (line == nullptr) {
        return;
    }
    line->positions = shownLine(linePositionsList, swipeList);
    engine::Color colour = line->startColor;
    if (colorInfo_ != nullptr) {
        colour = colorInfo_->GetItemLine(ColorInfo::GetColorType(elementType));
        line->startColor = colour;
        line->endColor = colour;
    }
    // An empty line has no tip: the arrow keeps what it shows (hidden after ClearLine).
    if (line->positions.empty()) {
        return;
    }
    const engine::Vec3 tip = line->positions.back();
    if (arrow != nullptr) {
        arrow->color = colour;
    }
    if (arrowObject != nullptr) {
        arrowObject->SetWorldPosition(tip);
        if (line->positions.size() >= 2) {
            const engine::Vec3 segment = tip - line->positions[line->positions.size() - 2];
            if (segment.x != 0.0f || segment.y != 0.0f) {
                const float degrees =
                    std::atan2(-segment.x, segment.y) * 180.0f / std::numbers::pi_v<float>;
                arrowObject->SetLocalEulerAngles({0.0f, 0.0f, degrees});
            }
        }
    }
    if (TraceMode == AutoTraceMode::Tutorial && fingerObject != nullptr) {
        fingerObject->SetActive(true);
        setFingerAlpha(1.0f);
        const engine::Vec3 cell = linePositionsList.back();
        const engine::Vec2 offset = fingerOffset();
        fingerObject->SetWorldPosition(
            {cell.x + offset.x - 0.05f * cell.x, cell.y + offset.y - 0.05f * cell.y, FingerDepth});
    }
}

engine::Vec2 AutoTraceController::fingerOffset() const {
    const engine::Vec2 half = finger != nullptr ? finger->size * 0.5f : engine::Vec2{};
    const engine::Vec2 tip{FingertipOnSprite.x * half.x, FingertipOnSprite.y * half.y};
    const float lean = FingerTilt * std::numbers::pi_v<float> / 180.0f;
    const engine::Vec2 leant{tip.x * std::cos(lean) - tip.y * std::sin(lean),
                             tip.x * std::sin(lean) + tip.y * std::cos(lean)};
    const engine::Vec2 corner{PositionInfo::DurationCol * 0.5f, -PositionInfo::DurationRow * 0.5f};
    return corner - leant;
}

void AutoTraceController::setArrowAlpha(float alpha) {
    if (arrow != nullptr) {
        arrow->color.a = alpha;
    }
}

void AutoTraceController::setFingerAlpha(float alpha) {
    if (finger != nullptr) {
        finger->color.a = alpha;
    }
}

} // namespace zt
