#include "screens/UISharePanel.h"

#include "engine/Clipboard.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteArt.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeTemplates.h"
#include "screens/ScreenServices.h"
#include "services/Capture.h"
#include "services/PicturesFolder.h"
#include "services/UiServices.h"
#include "services/WebPage.h"

#include <algorithm>
#include <ctime>

namespace zt {
namespace {

constexpr std::string_view Who = "UISharePanel";
constexpr float kPictureBorder = 3.0f; // layout units around the picture

// The font is applied after the text and on each change; a text that must keep the template's font
// goes through SetLabelText alone.
void setText(engine::SceneObject* label, const std::string& text) {
    SetLabelText(label, text);
    ApplyLanguageFont(label);
}

} // namespace

void UISharePanel::Awake() {
    engine::SceneObject& root = Object();
    ISharePassOn* edition = CurrentSharePassOn();
    auto bind = [&](std::string_view name, std::string_view key, void (UISharePanel::*tap)(),
                    std::optional<ShareWay> way) {
        engine::SceneObject* part = FindPart(root, name, Who);
        auto* button = part != nullptr ? part->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) {
            return;
        }
        if (edition != nullptr && way) {
            if (!edition->Offers(*way)) {
                part->SetActive(false);
                return;
            }
            key = edition->LabelKey(*way);
        }
        button->onClick = [this, tap] { (this->*tap)(); };
        setText(part->FindChild("Label"), UiText(key));
    };
    bind("CopyText", "Share_CopyText", &UISharePanel::TapCopyText, ShareWay::Copy);
    bind("SaveImage", "Share_SaveImage", &UISharePanel::TapSaveImage, ShareWay::Save);
    bind("Open", "Share_Open", &UISharePanel::TapOpen, ShareWay::Open);
    bind("Close", "CloseButton", &UISharePanel::Close, std::nullopt);
    setText(FindPart(root, "Status", Who), "");
}

void UISharePanel::Update() {
    ISharePassOn* edition = CurrentSharePassOn();
    if (!pending || edition == nullptr) {
        return;
    }
    if (const ShareOutcome outcome = edition->Outcome(); outcome != ShareOutcome::Pending) {
        pending = false;
        showOutcome(outcome);
    }
}

void UISharePanel::passOn(ShareWay way) {
    pendingWay = way;
    setText(FindPart(Object(), "Status", Who), "");
    const ShareOutcome outcome = CurrentSharePassOn()->Start(way, request);
    pending = outcome == ShareOutcome::Pending;
    showOutcome(outcome);
}

void UISharePanel::showOutcome(ShareOutcome outcome) {
    switch (outcome) {
    case ShareOutcome::Done:
        // The system's sheet said how it went already.
        if (pendingWay != ShareWay::Open) {
            setStatus(pendingWay == ShareWay::Copy ? "Share_Copied" : "Share_Saved");
        }
        break;
    case ShareOutcome::Failed:
        setStatus("Share_Failed");
        break;
    case ShareOutcome::Pending:
    case ShareOutcome::Cancelled:
        break;
    }
}

void UISharePanel::Show(const ShareRequest& shared) {
    request = shared;
    // The result line speaks the language; the hashtag keeps the template's Latin font, which a
    // language's own font (Arabic, for one) may not carry.
    const std::size_t lineBreak = request.text.rfind('\n');
    setText(FindPart(Object(), "Text", Who), request.text.substr(0, lineBreak));
    SetLabelText(FindPart(Object(), "HashTag", Who),
                 lineBreak == std::string::npos ? "" : request.text.substr(lineBreak + 1));
    showPicture();
}

// The picture just taken, on the sheet above its text: as large as its box allows at its own
// shape, its lower edge where the template puts the box's; the sheet's card grows upward to
// hold it.
void UISharePanel::showPicture() {
    engine::SceneObject* picture = FindPart(Object(), "Picture", Who);
    engine::SceneObject* frame = FindPart(Object(), "PictureFrame", Who);
    auto* image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
    auto* border = frame != nullptr ? frame->GetComponent<engine::Image>() : nullptr;
    const engine::PixelImage* taken = engine::SpriteArt::Find(Capture::kPictureSprite);
    const bool shown = image != nullptr && border != nullptr && taken != nullptr && !taken->Empty();
    if (picture != nullptr && frame != nullptr) {
        picture->SetActive(shown);
        frame->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    engine::SceneObject* card = FindPart(Object(), "Card", Who);
    auto* cardImage = card != nullptr ? card->GetComponent<engine::Image>() : nullptr;
    if (!pictureBox) {
        pictureBox = image->size;
        pictureBottom = picture->LocalPosition().y;
        if (cardImage != nullptr) {
            cardSize = cardImage->size;
            cardCentre = card->LocalPosition();
        }
    }
    const float aspect = static_cast<float>(taken->height) / static_cast<float>(taken->width);
    const float width = std::min(pictureBox->x, pictureBox->y / aspect);
    image->sprite = std::string(Capture::kPictureSprite);
    image->size = {width, width * aspect};
    border->size = {image->size.x + 2 * kPictureBorder, image->size.y + 2 * kPictureBorder};
    const engine::Vec3 at = picture->LocalPosition();
    picture->SetLocalPosition({at.x, pictureBottom + image->size.y / 2, at.z});
    frame->SetLocalPosition({at.x, pictureBottom + image->size.y / 2, at.z});
    if (cardImage != nullptr) {
        const float grown = border->size.y + 2 * kPictureBorder;
        cardImage->size = {cardSize.x, cardSize.y + grown};
        card->SetLocalPosition({cardCentre.x, cardCentre.y + grown / 2, cardCentre.z});
    }
}

void UISharePanel::setStatus(std::string_view key) {
    setText(FindPart(Object(), "Status", Who), UiText(key));
}

void UISharePanel::TapCopyText() {
    PlayButtonSound();
    if (CurrentSharePassOn() != nullptr) {
        passOn(ShareWay::Copy);
        return;
    }
    setStatus(engine::CopyToClipboard(request.text) ? "Share_Copied" : "Share_Failed");
}

void UISharePanel::TapSaveImage() {
    PlayButtonSound();
    if (CurrentSharePassOn() != nullptr) {
        passOn(ShareWay::Save);
        return;
    }
    const std::optional<std::string> saved =
        SaveSharedPicture(request.imagePath, SharedPicturesFolder(), std::time(nullptr));
    if (saved) {
        platform::Log("Save image: saved " + *saved);
        setStatus("Share_Saved");
    } else {
        setStatus("Share_Failed");
    }
}

void UISharePanel::TapOpen() {
    PlayButtonSound();
    if (CurrentSharePassOn() != nullptr) {
        passOn(ShareWay::Open);
        return;
    }
    // The viewer is started directly with the path as its one argument, as a web page is.
    if (!OpenWebPage(request.imagePath)) {
        setStatus("Share_Failed");
    }
}

void UISharePanel::Close() {
    // Close can be asked for by the button and by the back key; the flag keeps the sound and the
    // removal to one time.
    if (closed) {
        return;
    }
    closed = true;
    PlayButtonSound();
    Object().Destroy();
}

void PanelShareSheet::Open(engine::World& world, const ShareRequest& request) {
    // The latest share replaces one still on show.
    if (UISharePanel* open = world.FindComponent<UISharePanel>()) {
        open->Object().Destroy();
    }
    engine::SceneObject* canvas = world.FindWithTag("UICanvas");
    if (canvas == nullptr) {
        platform::Log("UISharePanel: no object tagged UICanvas; nothing is shared");
        return;
    }
    engine::SceneObject* panel = InstantiateThemeTemplate(
        world, ConfigDataController::Instance().GetSkinId(), "/UI/SharePanel", canvas);
    if (panel == nullptr) {
        return;
    }
    if (auto* sheet = panel->GetComponent<UISharePanel>()) {
        sheet->Show(request);
    } else {
        platform::Log("UISharePanel: the share panel template has no UISharePanel");
        // Without the component nobody would fill the panel or bind its buttons, so it is not left
        // on the screen.
        panel->Destroy();
    }
}

} // namespace zt
