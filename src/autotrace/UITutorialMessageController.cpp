#include "autotrace/UITutorialMessageController.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Label.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"

#include <algorithm>

namespace zt {
namespace {

constexpr std::string_view Who = "UITutorialMessageController";

} // namespace

void UITutorialMessageController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadFloat(properties, "shownOffset", shownOffset, Who);
}

void UITutorialMessageController::Awake() {
    label = Object().GetComponent<engine::Label>();
    if (label == nullptr) {
        platform::Log("UITutorialMessageController: no Label on " + Object().Name());
        return;
    }
    // The colour every fade starts from and returns to.
    basicColor = label->color;
}

void UITutorialMessageController::Start() {
    placePositions();
}

// Both places are relative to the message area, which the play interface puts at its height
// for the screen; so they hold whichever of the two runs first.
void UITutorialMessageController::placePositions() {
    // Runs once: Start may come after SetMessage or ShowMessage, and placing again would throw the
    // message back to the hidden place.
    if (placed) {
        return;
    }
    placed = true;
    dstPos = {0.0f, shownOffset, 0.0f};
    srcPos = {HiddenOffsetX, shownOffset, 0.0f};
    Object().SetLocalPosition(srcPos);
}

const std::string& UITutorialMessageController::Message() const {
    static const std::string none;
    return label != nullptr ? label->Text() : none;
}

bool UITutorialMessageController::IsShown() const {
    // Text that is set but not yet shown stands at srcPos, so the position test is what tells it
    // from a shown message.
    return label != nullptr && !label->Text().empty() && isFinished && !shoudShowMessage &&
           placed && label->Object().LocalPosition().x == dstPos.x;
}

void UITutorialMessageController::SetMessage(const std::string& message, bool changeLang) {
    placePositions();
    isFinished = true;
    updateTime = 0.0f;
    shoudShowMessage = false;
    updateMoveTime = 0.0f;
    if (label == nullptr) {
        return;
    }
    label->SetText(message);
    ApplyLanguageFont(&Object());
    label->color = basicColor;
    label->Object().SetLocalPosition(changeLang ? dstPos : srcPos);
}

void UITutorialMessageController::ShowMessage() {
    placePositions();
    updateMoveTime = 0.0f;
    shoudShowMessage = true;
}

void UITutorialMessageController::ClearMessage() {
    updateTime = 0.0f;
    isFinished = false;
}

void UITutorialMessageController::Update() {
    if (label == nullptr) {
        return;
    }
    const float dt = World().DeltaTime();
    if (shoudShowMessage) {
        updateMoveTime += SlideSpeed * dt;
        // With frames of 0.1 s the timer reads 0.3, 0.6, 0.9, 1.2; the cap turns the last into 1,
        // so the label stops at dstPos instead of passing it.
        const float t = std::min(updateMoveTime, 1.0f);
        label->Object().SetLocalPosition(engine::Vec3::Lerp(srcPos, dstPos, t));
        if (t >= 1.0f) {
            shoudShowMessage = false;
        }
    }
    if (!isFinished) {
        updateTime += FadeSpeed * dt;
        const float t = std::min(updateTime, 1.0f);
        engine::Color color = basicColor;
        color.a = basicColor.a + (0.0f - basicColor.a) * t;
        label->color = color;
        if (t >= 1.0f) {
            label->SetText({});
            // Restored only with the text gone, so the old message does not flash back.
            label->color = basicColor;
            isFinished = true;
        }
    }
}

} // namespace zt
