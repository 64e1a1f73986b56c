#pragma once

// The share sheet of the desktop edition: a small sheet along the bottom of the screen (so the
// best shot above it stays in view) with the text of the share and three ways to pass it on.
// "Copy text" puts the text on the system clipboard, "Save image" copies the share image into
// the pictures folder (see services/PicturesFolder.h) and "Open" shows the image in the
// desktop's viewer. The picture itself shows above the sheet ("Picture", framed by
// "PictureFrame"), from the photograph just taken. A line under the buttons says how the last one
// went. Close removes the panel (the game-over screen closes it on the back key).
//
// Where the edition passes a share on in ways of its own (services/SharePassOn.h: the browser's
// share sheet, clipboard and download), the buttons do that instead, a way it lacks has no
// button, and an answer that comes later (the browser's) shows on the status line when it comes.
//
// Template type "UISharePanel"; its parts are the labels "Text", "HashTag", "Status" and the
// buttons "CopyText", "SaveImage", "Open" and "Close" (each with a child label "Label").

#include "engine/Component.h"
#include "engine/Math.h"
#include "services/SharePassOn.h"
#include "services/ShareSheet.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt {

class UISharePanel : public engine::Component {
public:
    void Show(const ShareRequest& request);
    const ShareRequest& Request() const { return request; }

    void TapCopyText();
    void TapSaveImage();
    void TapOpen();
    void Close();

    void Awake() override;
    void Update() override;

private:
    void setStatus(std::string_view key);
    // Through the edition's own way: the status now, or when the browser answers.
    void passOn(ShareWay way);
    void showOutcome(ShareOutcome outcome);
    void showPicture();

    ShareRequest request;
    bool closed = false;
    ShareWay pendingWay = ShareWay::Copy;
    bool pending = false;
    std::optional<engine::Vec2> pictureBox; // the template's box for the picture
    float pictureBottom = 0.0f;
    engine::Vec2 cardSize; // the sheet's card as the template has it, without a picture
    engine::Vec3 cardCentre;
};

// The in-game panel as the share sheet: it opens the theme's "/UI/SharePanel" on the interface
// canvas.
class PanelShareSheet : public IShareSheet {
public:
    void Open(engine::World& world, const ShareRequest& request) override;
};

} // namespace zt
