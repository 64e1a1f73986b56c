#pragma once

// How the share panel (screens/UISharePanel.h) passes a shared result on, where the edition has
// a way of its own: the browser edition hands it to the phone's share sheet (Web Share), the
// clipboard and a download. The desktop installs none, and the panel copies the text to the
// system clipboard, saves the picture into the pictures folder and opens it in the viewer.
// A way the installed one does not offer has no button on the panel, so a tap never fails for
// want of it.

#include "services/ShareSheet.h"

#include <string_view>

namespace zt {

// The panel's three buttons: "Copy", "Save" and "Open" (the system's share sheet, where the
// edition has one).
enum class ShareWay { Copy, Save, Open };

// What a tap started: done or failed at once, or still going (the browser answers later).
enum class ShareOutcome { Done, Failed, Pending, Cancelled };

class ISharePassOn {
public:
    virtual ~ISharePassOn() = default;
    virtual bool Offers(ShareWay way) const = 0;
    // The language key of the way's button.
    virtual std::string_view LabelKey(ShareWay way) const = 0;
    virtual ShareOutcome Start(ShareWay way, const ShareRequest& request) = 0;
    // The outcome of the last Start that was Pending: Pending until the browser has answered.
    virtual ShareOutcome Outcome() = 0;
};

// nullptr (the default) leaves the desktop's ways. Not owned.
void SetSharePassOn(ISharePassOn* passOn);
ISharePassOn* CurrentSharePassOn();

} // namespace zt
