// The browser edition's ways of passing a shared result on (services/SharePassOn.h): the phone's
// share sheet through the Web Share API, with the picture as a file and the text; the
// asynchronous clipboard, with the text and, where the browser has ClipboardItem, the picture as
// PNG; and the picture offered as a download. Each is offered only where the browser has it.

#include "services/SharePassOn.h"

#include <cstddef>

extern "C" {
// engine/web/browser.js. Ways: 0 copy, 1 save, 2 the share sheet. Outcomes as ShareOutcome.
int zt_share_offers(int way);
int zt_share_start(int way, const char* text, std::size_t length, const char* imagePath);
int zt_share_outcome();
}

namespace zt::app::web {
namespace {

int code(ShareWay way) {
    return way == ShareWay::Copy ? 0 : way == ShareWay::Save ? 1 : 2;
}

ShareOutcome outcomeOf(int value) {
    switch (value) {
    case 0:
        return ShareOutcome::Done;
    case 2:
        return ShareOutcome::Pending;
    case 3:
        return ShareOutcome::Cancelled;
    default:
        return ShareOutcome::Failed;
    }
}

class WebSharePassOn final : public ISharePassOn {
public:
    bool Offers(ShareWay way) const override { return zt_share_offers(code(way)) != 0; }
    std::string_view LabelKey(ShareWay way) const override {
        return way == ShareWay::Copy   ? "Share_CopyText"
               : way == ShareWay::Save ? "Share_SaveImage"
                                       : "ShareButton";
    }
    ShareOutcome Start(ShareWay way, const ShareRequest& request) override {
        return outcomeOf(zt_share_start(code(way), request.text.data(), request.text.size(),
                                        request.imagePath.c_str()));
    }
    ShareOutcome Outcome() override { return outcomeOf(zt_share_outcome()); }
};

} // namespace

void InstallWebSharePassOn() {
    static WebSharePassOn passOn;
    SetSharePassOn(&passOn);
}

} // namespace zt::app::web
