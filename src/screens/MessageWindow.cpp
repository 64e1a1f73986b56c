#include "screens/MessageWindow.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Label.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

#include <algorithm>

namespace zt {

namespace {
void setText(engine::SceneObject& root, std::string_view name, std::string_view key,
             std::string_view owner) {
    engine::SceneObject* label = FindPart(root, name, owner);
    ApplyLanguageFont(label);
    std::string text = RemoveBackSlashEscapeString(UiText(key));
    const auto* drawn = label != nullptr ? label->GetComponent<engine::Label>() : nullptr;
    SetLabelText(label, drawn != nullptr && drawn->oneLine ? JoinedLines(text) : text);
}

bool isFullWidthMark(std::string_view line) {
    // U+3000..U+303F and U+FF00..U+FFEF end in a three-byte sequence led by E3 80..80BF or
    // EF BC..BF.
    if (line.size() < 3) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(line[line.size() - 3]);
    const auto second = static_cast<unsigned char>(line[line.size() - 2]);
    return (lead == 0xE3 && second <= 0x80) || (lead == 0xEF && second >= 0xBC);
}
} // namespace

std::string JoinedLines(std::string_view text) {
    std::string joined;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (!joined.empty() && !line.empty() && !isFullWidthMark(joined)) {
            joined += ' ';
        }
        joined += line;
        start = end + 1;
    }
    return joined;
}

void MessageWindow::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadBool(properties, "dropsFromAbove", dropsFromAbove, "MessageWindow");
}

void MessageWindow::Awake() {
    showTexts();
    // Where the template put it; a window built in a frame is drawn once before it starts.
    placeAt(Object().LocalPosition());
}

void MessageWindow::Start() {
    // Its maker may have moved it since it was built: it settles there.
    if (Object().LocalPosition() != motion.Position()) {
        placeAt(Object().LocalPosition());
    }
    PlayUiSound(UiSound::PopUp);
}

void MessageWindow::placeAt(engine::Vec3 settled) {
    motion.SetPositions(dropsFromAbove ? WindowMotion::DescendingPositions(settled)
                                       : WindowMotion::RisingPositions(settled));
    motion.Begin();
    Object().SetLocalPosition(motion.Position());
}

void MessageWindow::Update() {
    const auto event = motion.Step(World().DeltaTime());
    Object().SetLocalPosition(motion.Position());
    switch (event) {
    case WindowMotion::Event::Counted:
        leaving = StartRoutine(waitAndLeave());
        break;
    case WindowMotion::Event::Gone:
        // onGone runs before Destroy, while the window and its callback still exist.
        onGone();
        Object().Destroy();
        break;
    case WindowMotion::Event::Settled:
    case WindowMotion::Event::None:
        break;
    }
}

engine::Routine MessageWindow::waitAndLeave() {
    co_await engine::WaitSeconds(kWaitSeconds);
    motion.Leave();
    PlayUiSound(UiSound::PopUp);
}

void UIGameOverMessageController::showTexts() {
    setText(Object(), "GameOver_MessageLabel", "TM_LastMessage", "UIGameOverMessageController");
    setText(Object(), "GameOver_Message", "TM_GetCoins", "UIGameOverMessageController");
}

void UIGameOverMessageController::onGone() {
    // Calling an empty std::function would throw, and the callback may be unset.
    if (StartAddingTutorialCoins) {
        StartAddingTutorialCoins();
    }
}

void UINotificationMessageController::showTexts() {
    setText(Object(), "NotificationMessage", "NF_Message_GotCoins",
            "UINotificationMessageController");
}

} // namespace zt
