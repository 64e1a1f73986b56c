#pragma once

// The share sheet of the desktop edition: a small sheet along the bottom of the screen (so the
// best shot above it stays in view) with the text of the share and three ways to pass it on.
// "Copy text" puts the text on the system clipboard, "Save image" copies the share image into
// the pictures folder (see services/PicturesFolder.h) and "Open" shows the image in the
// desktop's viewer. A line under the buttons says how the last one went. Close removes the panel
// (the game-over screen closes it on the back key).
//
// Template type "UISharePanel"; its parts are the labels "Text", "HashTag", "Status" and the
// buttons "CopyText", "SaveImage", "Open" and "Close" (each with a child label "Label").

#include "engine/Component.h"
#include "services/ShareSheet.h"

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

private:
    void setStatus(std::string_view key);

    ShareRequest request;
    bool closed = false;
};

// The in-game panel as the share sheet: it opens the theme's "/UI/SharePanel" on the interface
// canvas.
class PanelShareSheet : public IShareSheet {
public:
    void Open(engine::World& world, const ShareRequest& request) override;
};

} // namespace zt
