#include "play/PlayDisplays.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Label.h"
#include "platform/Log.h"
#include "play/PlayClock.h"
#include "play/TimeBarController.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ColorTable.h"
#include "presentation/CountDownController.h"
#include "presentation/LevelBarController.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeTemplates.h"
#include "presentation/UILevelController.h"
#include "presentation/UIMovesController.h"
#include "presentation/UIPathScoreController.h"
#include "presentation/UIScoreController.h"
#include "services/UiServices.h"

#include <string>

namespace zt {
namespace {

// The goal ring's outer radius on the slider canvas, and the caption's distance from it.
constexpr float GoalRingRadius = 42.0f;
constexpr float GoalsCaptionGap = 8.0f;

template <typename T> T* findTagged(engine::World& world, std::string_view tag) {
    engine::SceneObject* object = world.FindWithTag(tag);
    if (object == nullptr) {
        platform::Log("PlayerData: no object tagged " + std::string(tag));
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        platform::Log("PlayerData: the object tagged " + std::string(tag) +
                      " has no component of the expected type");
    }
    return component;
}

engine::Vec3 toVec3(Point3 p) {
    return {p.x, p.y, p.z};
}

} // namespace

void PlayDisplays::FindCanvas(engine::World& world) {
    canvas = world.FindWithTag("UICanvas");
    if (canvas == nullptr) {
        platform::Log("PlayerData: no object tagged UICanvas");
    }
}

void PlayDisplays::FindScores(engine::World& world) {
    score = findTagged<UIScoreController>(world, "UIScore");
    pathScore = findTagged<UIPathScoreController>(world, "UIPathScore");
    background = world.FindWithTag("Background");
}

void PlayDisplays::FindFog(engine::World& world) {
    if (engine::SceneObject* object = world.FindWithTag("Fog")) {
        fog = MakeHandle(*object);
    }
}

void PlayDisplays::FindLevelAndSliderCanvas(engine::World& world, std::int32_t levelCount) {
    level = findTagged<UILevelController>(world, "UILevel");
    if (level != nullptr) {
        level->SetGoalValue(levelCount);
    }
    sliderCanvas = world.FindWithTag("CircleSliderCanvas");
    if (sliderCanvas == nullptr) {
        platform::Log("PlayerData: no object tagged CircleSliderCanvas");
    }
}

void PlayDisplays::CreateGoalSlider(engine::World& world, std::int32_t themeId, int color,
                                    std::int32_t rest, std::int32_t goal,
                                    const ColorTable* colors) {
    engine::SceneObject* object =
        InstantiateThemeTemplate(world, themeId, "/UI/CircleSlider", sliderCanvas, false);
    if (object == nullptr) {
        return;
    }
    object->SetLocalPosition(toVec3(PositionInfo::PositionCircleSlider(color)));
    CircleSliderController* slider = object->GetComponent<CircleSliderController>();
    if (slider == nullptr) {
        platform::Log("PlayerData: the circle slider template has no CircleSliderController");
        return;
    }
    goalSliders[static_cast<std::size_t>(color)] = slider;
    slider->Initialize(rest, goal, color);
    if (colors != nullptr) {
        const auto type = static_cast<ColorInfo::ColorType>(color);
        const engine::Color sliderColor = colors->GetSlider(type);
        slider->SetColor(sliderColor, sliderColor, sliderColor, colors->GetSign(type), color);
    }
}

void PlayDisplays::CreateGoalsCaption(engine::World& world, std::int32_t themeId) {
    engine::SceneObject* object =
        InstantiateThemeTemplate(world, themeId, "/UI/GoalsCaption", sliderCanvas, false);
    if (object == nullptr) {
        return;
    }
    goalsCaption = MakeHandle(*object);
    SetLabelText(object, UiText("Game_Goals"));
    ApplyLanguageFont(object);
    auto* label = object->GetComponent<engine::Label>();
    if (label == nullptr) {
        return;
    }
    const float rowY = PositionInfo::PositionCircleSlider(0).y;
    if (PositionInfo::Layout().arrangement == ScreenLayout::Arrangement::Side) {
        // Beside the board the row fills the panel's width; the panel is free below it.
        object->SetLocalPosition(
            {0.0f, rowY - GoalRingRadius - GoalsCaptionGap - label->size.y / 2.0f, 0.0f});
        return;
    }
    // Over the board the column is wider than the row: beside the first ring a reader meets,
    // aligned toward the rings.
    const bool rightToLeft = UiRightToLeft();
    const float edge =
        PositionInfo::PositionCircleSlider(rightToLeft ? 0 : ColorInfo::ColorCount - 1).x;
    const float side = rightToLeft ? 1.0f : -1.0f;
    label->align = rightToLeft ? engine::TextAlign::Left : engine::TextAlign::Right;
    object->SetLocalPosition(
        {edge + side * (GoalRingRadius + GoalsCaptionGap + label->size.x / 2.0f), rowY, 0.0f});
}

void PlayDisplays::FindMoves(engine::World& world, std::int32_t rest, std::int32_t goal) {
    moves = findTagged<UIMovesController>(world, "UIMoves");
    if (moves != nullptr) {
        moves->Initialize(rest, goal);
    }
}

void PlayDisplays::CreateTimeBar(engine::World& world, std::int32_t themeId, float secondsLeft) {
    if (engine::SceneObject* object =
            InstantiateThemeTemplate(world, themeId, "/UI/TimeBar", sliderCanvas, false)) {
        timeBar = object->GetComponent<TimeBarController>();
    }
    if (timeBar != nullptr) {
        timeBar->Initialize(secondsLeft, PlayClock::TimeModeSeconds);
    } else {
        platform::Log("PlayerData: no time bar in this time-mode game");
    }
}

void PlayDisplays::CreateCountDown(engine::World& world, std::int32_t themeId) {
    if (engine::SceneObject* object =
            InstantiateThemeTemplate(world, themeId, "/UI/CountDown", canvas, false)) {
        countDown = MakeHandle(*object);
    }
}

LevelBarController* PlayDisplays::FindLevelBar(engine::World& world) {
    levelBar = world.FindComponent<LevelBarController>();
    if (levelBar == nullptr) {
        platform::Log("PlayerData: no level bar in the play interface");
    }
    return levelBar;
}

void PlayDisplays::RemoveCountDown() {
    if (engine::SceneObject* object = countDown.Get()) {
        if (auto* controller = object->GetComponent<CountDownController>()) {
            controller->Remove();
        } else {
            object->Destroy();
        }
    }
    countDown.Reset();
}

std::optional<engine::Vec3>
PlayDisplays::GoalSliderWorldPosition(ColorInfo::ColorType color) const {
    const CircleSliderController* slider = goalSliders[static_cast<std::size_t>(color)];
    if (slider == nullptr) {
        return std::nullopt;
    }
    return slider->GetWorldPosition();
}

void PlayDisplays::SetGoalSliderSigns(bool shown) {
    for (CircleSliderController* slider : goalSliders) {
        if (slider != nullptr) {
            slider->SetSign(shown);
        }
    }
}

void PlayDisplays::ShowGoalDisplays(bool shown, bool timeMode) {
    if (timeMode) {
        if (timeBar != nullptr) {
            timeBar->Object().SetActive(shown);
        }
        return;
    }
    for (CircleSliderController* slider : goalSliders) {
        if (slider != nullptr) {
            slider->Object().SetActive(shown);
        }
    }
    if (engine::SceneObject* caption = goalsCaption.Get()) {
        caption->SetActive(shown);
    }
}

} // namespace zt
