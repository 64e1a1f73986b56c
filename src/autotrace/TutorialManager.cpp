#include "autotrace/TutorialManager.h"

#include "autotrace/TutorialLineArrowController.h"
#include "autotrace/TutorialPlacement.h"
#include "autotrace/UITapHere.h"
#include "autotrace/UITutorialLineRect.h"
#include "board/Vocabulary.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"
#include "presentation/EffectTargets.h"
#include "presentation/PositionInfo.h"
#include "presentation/ThemeTemplates.h"
#include "services/AnalyticsManager.h"
#include "services/UiServices.h"

#include <algorithm>
#include <array>
#include <string>

namespace zt {
namespace {

constexpr std::int32_t End = static_cast<std::int32_t>(TutorialStatus::End);

// A step outside the table gives an empty key instead of a bad read: with the three hard keys,
// step 3 fails 3 < 3. The test for a negative step must come before the cast, since -1 as size_t
// would be a huge index.
template <std::size_t N>
std::string_view keyAt(const std::array<std::string_view, N>& keys, std::int32_t step) {
    return step >= 0 && step < static_cast<std::int32_t>(N) ? keys[static_cast<std::size_t>(step)]
                                                            : std::string_view{};
}

// How a marker shows at the control it points at.
enum class MarkerForm { WithFinger, WithoutFinger, TimeValue };

void startMarker(UITapHere& tap, engine::SceneObject& marker, MarkerForm form, engine::Vec3 at,
                 bool shown) {
    switch (form) {
    case MarkerForm::WithFinger:
        if (engine::SceneObject* finger = tap.FingerObject()) {
            finger->SetActive(true);
        }
        tap.StartPlay(at);
        break;
    case MarkerForm::WithoutFinger:
        tap.StartPlayWithoutFinger(at);
        break;
    case MarkerForm::TimeValue:
        tap.StartPlayWithoutFingerTimeValue(at);
        break;
    }
    marker.SetActive(shown);
}

// Room below the marker's point that its finger takes, per unit of the marker's scale.
constexpr float FingerDrop = 0.8f;
// The ring of a marker at a control pulses to this share of its reach over the board.
constexpr float ControlPulseShare = 0.5f;
// Canvas units between the ring's reach and the words.
constexpr float ClearOfWords = 6.0f;

// The controls the moves tutorial points at live in the coins display and the confirmation
// window; their own places are where they show, whatever the screen's height.
engine::SceneObject* findControl(engine::World& world, std::string_view tag,
                                 std::string_view child) {
    engine::SceneObject* root = world.FindWithTag(tag);
    if (root == nullptr) {
        return nullptr;
    }
    return child.empty() ? root : root->FindChild(child);
}

struct ControlMarkerPlace {
    engine::Vec3 at;
    // Turned half round: the finger hangs up from the point and presses down onto it.
    bool upsideDown = false;
};

// The height, in canvas units, by which the finger's sprite rises above the point it presses.
float fingerOverhang(const UITapHere& tap, float markerScale) {
    const engine::SceneObject* finger = tap.FingerObject();
    const auto* image = finger != nullptr ? finger->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        return 0.0f;
    }
    const float top = finger->LocalPosition().y +
                      (1.0f - image->pivot.y) * image->size.y * UITapHere::startFingerSize;
    return std::max(0.0f, top * markerScale);
}

// Where a marker pointing at a control stands: below the control's words, so that neither
// the finger (which hangs down and right from the point it presses) nor the ring's reach
// covers them; above them, turned so that the finger hangs up, when the screen ends below. A
// control without words is marked at its centre.
ControlMarkerPlace besideWords(engine::World& world, const engine::Canvas& canvas,
                               const engine::SceneObject& target, engine::Vec3 centre,
                               UITapHere& tap, const engine::SceneObject& marker, bool finger) {
    tap.SetPulseEndSize(UITapHere::endSize);
    const std::optional<engine::Rect> words = TextRectOnCanvas(world, canvas, target);
    const engine::SceneObject* ring = tap.EffectObject();
    const auto* ringImage = ring != nullptr ? ring->GetComponent<engine::Image>() : nullptr;
    if (!words || ringImage == nullptr) {
        return {centre, false};
    }
    const float scale = marker.LocalScale().x;
    const float unitsPerRingScale = 0.5f * ringImage->size.x * scale;
    const float reach = ControlPulseShare * UITapHere::endSize * unitsPerRingScale;
    tap.SetPulseEndSize(ControlPulseShare * UITapHere::endSize);
    const float screenBottom =
        CanvasPointAt(canvas, {0.0f, static_cast<float>(world.Screen().height)}).y;
    const float x = words->x + 0.5f * words->width;
    const float clearance = std::max(reach, finger ? fingerOverhang(tap, scale) : 0.0f);
    const float below = words->y - clearance - ClearOfWords;
    if (below - std::max(reach, FingerDrop * scale) > screenBottom) {
        return {{x, below, centre.z}, false};
    }
    return {{x, words->y + words->height + clearance + ClearOfWords, centre.z}, true};
}

} // namespace

// The position in each array is the step number, matching the Status enums in the header. Removing
// or inserting an entry would shift the messages of all steps after it: easy step 6 must stay at
// index 6 to give TM_ExplainLevelUp.
std::string_view TutorialMessageKey(PlayTypeMode mode, std::int32_t step, bool notFoundPath) {
    static constexpr std::array<std::string_view, 13> easy{"TM_SameColor3Dot",
                                                           "TM_Combo1Dot",
                                                           "TM_Combo2Dot",
                                                           "TM_ItemRemoveElement",
                                                           "",
                                                           "",
                                                           "TM_ExplainLevelUp",
                                                           "TM_ExplainLevelUpBonus",
                                                           "TM_ExplainGameOver",
                                                           "TM_GetHighestScore",
                                                           "TM_LastMessage",
                                                           "TM_GetCoins",
                                                           "TM_SeeAds"};
    static constexpr std::array<std::string_view, 3> hard{"TM_MakeCube", "TM_SameColor3Cube",
                                                          "TM_GetHighestScore"};
    static constexpr std::array<std::string_view, 5> time{"TM_Time_TimeLimit", "TM_Time_MakeCombos",
                                                          "TM_Time_LevelUp1", "TM_Time_LevelUp2",
                                                          "TM_GetHighestScore"};
    switch (mode) {
    case PlayTypeMode::MovesEasy:
        return keyAt(easy, step);
    case PlayTypeMode::MovesHard:
        // Only hard step 1 has a second wording; at other steps and in other modes the flag
        // changes nothing.
        if (step == 1 && notFoundPath) {
            return "TM_SameColor3CubeNo";
        }
        return keyAt(hard, step);
    case PlayTypeMode::Time:
        return keyAt(time, step);
    case PlayTypeMode::None:
        break;
    }
    return {};
}

std::int32_t TutorialStepAfter(PlayTypeMode mode, std::int32_t shown, std::int32_t completed,
                               std::int32_t numberOfTutorial) {
    // Makes repeated or late reports harmless. With step 2 shown, completing 2 in time mode leads
    // to 3; a second report of 2 then finds 3 shown and stays at 3. A negative step is never left
    // this way.
    if (completed != shown || shown < 0) {
        return shown;
    }
    // Stands as the result for a mode without steps, so None goes straight to End.
    std::int32_t next = End;
    switch (mode) {
    case PlayTypeMode::MovesEasy:
        // 11 and 12 lead back to the last message; 10 ends.
        next = shown == 11 ? 12 : shown == 12 ? 10 : shown + 1;
        break;
    case PlayTypeMode::MovesHard:
        // After the highest-score step the tutorial rests on a step without a message.
        next = shown == 2 ? 10 : shown == 3 ? End : shown + 1;
        break;
    case PlayTypeMode::Time:
        next = shown == 5 ? End : shown + 1;
        break;
    case PlayTypeMode::None:
        break;
    }
    // The limit applies to the jumps above as well as to plain increments. In time mode step 3
    // leads to 4 only if numberOfTutorial is at least 4, and the hard jump from 2 to 10 holds only
    // if it is at least 10.
    return next > numberOfTutorial ? End : next;
}

// Tied to the numbering of the message tables: easy 0 to 2 are the three dot messages, hard 0 and
// 1 the two cube messages, time 1 the combo message. Renumbering steps means changing both places.
bool IsTracingTutorialStep(PlayTypeMode mode, std::int32_t step) {
    switch (mode) {
    case PlayTypeMode::MovesEasy:
        return step >= 0 && step <= 2;
    case PlayTypeMode::MovesHard:
        return step == 0 || step == 1;
    case PlayTypeMode::Time:
        return step == 1;
    case PlayTypeMode::None:
        break;
    }
    return false;
}

void TutorialManager::Init(PlayType playType, PlayMode playMode, std::int32_t tutorialStatus) {
    // The zt:: prefix is needed here and for NumberOfTutorial below: the class has members of the
    // same names, which would otherwise hide the free functions.
    playTypeMode = zt::GetPlayTypeMode(playType, playMode);
    // Taken as given, without a check against numberOfTutorial; GetMessage answers a step past the
    // limit with an empty text.
    status = tutorialStatus;
    numberOfTutorial = zt::NumberOfTutorial(playType, playMode);
}

std::string TutorialManager::GetMessage() {
    // Copied before the flag is cleared, so this call can still choose the not-found wording. A
    // second call at the same step gives the ordinary message unless SetNotFoundPath is called
    // again. The flag is cleared even when the step is past the limit and no text is returned.
    const bool notFound = isNotFoundPath;
    if (playTypeMode == PlayTypeMode::MovesHard) {
        isNotFoundPath = false;
    }
    if (status > numberOfTutorial) {
        return {};
    }
    const std::string_view key = TutorialMessageKey(playTypeMode, status, notFound);
    return key.empty() ? std::string{} : RemoveBackSlashEscapeString(UiText(key));
}

std::int32_t TutorialManager::CompleteTutorial(std::int32_t completedTutorialStatus) {
    // The successor is stored before the report, so analytics receives the step now shown and not
    // the one just completed.
    status = TutorialStepAfter(playTypeMode, status, completedTutorialStatus, numberOfTutorial);
    AnalyticsManager::TutorialStatus(static_cast<std::int32_t>(playTypeMode), status);
    return status;
}

// ---------------------------------------------------------------------------------------------
// The tap-here marker

engine::SceneObject* TutorialManager::marker() {
    // Built on the first request and reused afterwards; a new one is made only when the handle no
    // longer leads to an object. Callers must expect nullptr when the canvas or the theme's
    // template is absent.
    if (engine::SceneObject* existing = tapHere.Get()) {
        return existing;
    }
    engine::Canvas* canvas = GuidanceCanvas(World());
    if (canvas == nullptr) {
        platform::Log("TutorialManager: no canvas tagged UICanvas for the tap-here marker");
        return nullptr;
    }
    const std::int32_t themeId = ConfigDataController::Instance().GetSkinId();
    engine::SceneObject* object =
        InstantiateThemeTemplate(World(), themeId, "/TapHere", &canvas->Object(), false);
    if (object == nullptr) {
        return nullptr;
    }
    // Drawn in world units like the board's own marker, so it keeps that size on the canvas.
    const float scale = CanvasUnitsPerWorldUnit(World(), *canvas);
    // If one world unit spans 100 canvas units, the marker gets scale 100. UITapHere scales only
    // its ring and finger, never this object, so the value survives every pulse.
    object->SetLocalScale({scale, scale, scale});
    object->SetActive(false);
    tapHere = MakeHandle(*object);
    return object;
}

void TutorialManager::ShowTapHere(std::int32_t tutorialStatus, PlayMode playMode) {
    engine::World& world = World();
    engine::SceneObject* target = nullptr;
    MarkerForm form = MarkerForm::WithFinger;
    if (playMode == PlayMode::TimeMode && tutorialStatus == 2) {
        target = world.FindWithTag("UILevelBarGoal");
        form = MarkerForm::WithoutFinger;
    } else if (playMode == PlayMode::TimeMode && tutorialStatus == 3) {
        target = world.FindWithTag("TimeBarFrame");
        form = MarkerForm::TimeValue;
    } else if (playMode == PlayMode::MovesMode && tutorialStatus == 3) {
        target = findControl(world, "UICoins", "RemoveButton");
    } else if (playMode == PlayMode::MovesMode && tutorialStatus == 4) {
        target = findControl(world, "UIPlayConfirm", "OkButton");
    } else if (playMode == PlayMode::MovesMode && tutorialStatus == 7) {
        target = world.FindWithTag("UIMoves");
        form = MarkerForm::WithoutFinger;
    } else {
        platform::Log("TutorialManager: step " + std::to_string(tutorialStatus) +
                      " has no tap-here marker");
        return;
    }
    engine::SceneObject* object = marker();
    engine::Canvas* canvas = GuidanceCanvas(world);
    if (target == nullptr) {
        platform::Log("TutorialManager: nothing to point the tap-here marker at for step " +
                      std::to_string(tutorialStatus));
        return;
    }
    if (object == nullptr || canvas == nullptr) {
        return;
    }
    const std::optional<engine::Vec2> pixel = ScreenPixelOf(world, *target);
    auto* tap = object->GetComponent<UITapHere>();
    if (!pixel || tap == nullptr) {
        platform::Log("TutorialManager: the tap-here marker cannot be placed");
        return;
    }
    const ControlMarkerPlace place =
        besideWords(world, *canvas, *target, CanvasPointAt(*canvas, *pixel), *tap, *object,
                    form == MarkerForm::WithFinger);
    tapHereWanted = true;
    object->SetLocalEulerAngles({0.0f, 0.0f, place.upsideDown ? 180.0f : 0.0f});
    startMarker(*tap, *object, form, place.at, !covered);
}

void TutorialManager::ShowTapHereAtRowCol(int row, int col) {
    engine::SceneObject* object = marker();
    engine::Canvas* canvas = GuidanceCanvas(World());
    auto* tap = object != nullptr ? object->GetComponent<UITapHere>() : nullptr;
    if (tap == nullptr || canvas == nullptr) {
        return;
    }
    const Point3 cell = PositionInfo::GetTapHereRowCol(PositionInfo::GetPositionRowCol(row, col));
    const std::optional<engine::Vec2> pixel =
        ScreenPixelOfWorldPoint(World(), {cell.x, cell.y, 0.0f});
    if (!pixel) {
        return;
    }
    tap->SetPulseEndSize(UITapHere::endSize);
    object->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    tapHereWanted = true;
    startMarker(*tap, *object, MarkerForm::WithFinger, CanvasPointAt(*canvas, *pixel), !covered);
}

void TutorialManager::HideTapHere() {
    tapHereWanted = false;
    if (engine::SceneObject* object = tapHere.Get()) {
        object->SetActive(false);
    }
}

void TutorialManager::SetGuidanceCovered(bool isCovered) {
    covered = isCovered;
    if (engine::SceneObject* object = tapHere.Get()) {
        object->SetActive(tapHereWanted && !covered);
    }
}

// ---------------------------------------------------------------------------------------------
// The rectangle around the goal sliders

void TutorialManager::ShowLineRect(float delay) {
    // One rectangle at a time: a second request starts it again.
    HideLineRect();
    const std::int32_t themeId = ConfigDataController::Instance().GetSkinId();
    engine::SceneObject* object = InstantiateThemeTemplate(World(), themeId, "/LineRect");
    auto* rect = object != nullptr ? object->GetComponent<UITutorialLineRect>() : nullptr;
    if (rect == nullptr) {
        platform::Log("TutorialManager: no line rectangle in this theme");
        return;
    }
    // Kept before the drawing is requested, so HideLineRect can also reach a rectangle that is
    // still waiting out its delay.
    lineRect = MakeHandle(*object);
    // Centred on x = 0 at the sliders' height y: with 5.0 by 1.1 units the corners lie at x = -2.5
    // and 2.5, and at y - 0.55 and y + 0.55.
    rect->ShowLineRect(delay, 0.0f, PositionInfo::GetSliderPosition(), LineRectWidth,
                       LineRectHeight);
}

// Does nothing when no rectangle is up, so ShowLineRect can call it every time. The component is
// cleared before its object goes, which also cancels a delayed start; an object without the
// component is destroyed directly.
void TutorialManager::HideLineRect() {
    if (engine::SceneObject* object = lineRect.Get()) {
        if (auto* rect = object->GetComponent<UITutorialLineRect>()) {
            rect->ClearLineRect();
            rect->DestroyTutorialLineRect();
        } else {
            object->Destroy();
        }
    }
    lineRect.Reset();
}

// ---------------------------------------------------------------------------------------------
// The line arrow

void TutorialManager::ShowLineArrow(ArrowLineType type) {
    // Must be set before startLineArrow, which reads it to choose the goal. The first arrow leaves
    // at once and the timer starts from zero, so the second follows a full interval later.
    arrowLineType = type;
    isStartLineArrow = true;
    lineArrowTime = 0.0f;
    startLineArrow();
}

// Stops further launches only. An arrow already in flight is not tracked here and removes itself
// at the end of its curve.
void TutorialManager::HideLineArrow() {
    isStartLineArrow = false;
    lineArrowTime = 0.0f;
}

void TutorialManager::startLineArrow() {
    engine::World& world = World();
    engine::SceneObject* from = world.FindWithTag("UIPathScore");
    engine::SceneObject* to = world.FindWithTag(
        arrowLineType == ArrowLineType::LevelBarGoal ? "UILevelBarGoal" : "GoalLabel");
    // Skips just this flight: the repeat stays on, so Update tries again after the next interval.
    if (from == nullptr || to == nullptr) {
        platform::Log("TutorialManager: the line arrow has nothing to fly between");
        return;
    }
    const std::int32_t themeId = ConfigDataController::Instance().GetSkinId();
    engine::SceneObject* arrow =
        InstantiateThemeTemplate(world, themeId, "/Effects/TutorialLineArrow");
    auto* flight = arrow != nullptr ? arrow->GetComponent<TutorialLineArrowController>() : nullptr;
    if (flight == nullptr) {
        platform::Log("TutorialManager: no line arrow in this theme");
        return;
    }
    flight->StartPlay(EffectWorldPoint(world, *from, 0.0f), EffectWorldPoint(world, *to, 0.0f));
}

void TutorialManager::Update() {
    if (!isStartLineArrow) {
        return;
    }
    lineArrowTime += World().DeltaTime();
    if (lineArrowTime >= LineArrowInterval) {
        // Set to zero rather than reduced by the interval, so a long frame launches one arrow, not
        // several: after a 4 second frame one leaves and the next waits 1.5 seconds.
        lineArrowTime = 0.0f;
        startLineArrow();
    }
}

// The marker hangs under the canvas and the rectangle is created as an object of its own, so
// neither would go away with the manager's object.
void TutorialManager::OnDestroy() {
    if (engine::SceneObject* object = tapHere.Get()) {
        object->Destroy();
    }
    if (engine::SceneObject* object = lineRect.Get()) {
        object->Destroy();
    }
}

} // namespace zt
