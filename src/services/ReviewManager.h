#pragma once

// Sends the player to the game's page in the store to rate it. The address is a setting of the
// build (cmake -DZT_STORE_PAGE_BASE_URL=... -DZT_STORE_APP_ID=...); a build without one opens
// nothing and says so in the log. The page opens in the desktop's browser (OpenWebPage). There
// is no in-app review on the desktop, so the game shows its own rate dialog instead.
//
// One per scene: the scene templates carry an object tagged "ReviewManager" with it, and
// Instance finds it.

#include "engine/Component.h"

#include <string>
#include <string_view>

namespace zt::engine {
class World;
} // namespace zt::engine

namespace zt {

class ReviewManager : public engine::Component {
public:
    // Nothing in this edition offers the platform's own review dialog.
    static constexpr bool CanReviewInApp = false;

    // The scene's one ReviewManager; nullptr, with the log line "ReviewManager is nothing",
    // when the scene has none.
    static ReviewManager* Instance(engine::World& world);

    // Opens the store page; false when there is none to open (logged) or it failed to start.
    bool RequestReview();
    // The same, for the review buttons of the screens.
    bool RequestReviewDeepLink();

    // The page the requests open; the build's address unless a test sets another.
    std::string StorePageAddress = BuildStorePageAddress();

    // The base address followed by the identifier; empty when the base is empty.
    static std::string StorePageFor(std::string_view baseAddress, std::string_view appId);
    static std::string BuildStorePageAddress();

    // A second one in the scene says "ReviewManager is duplicated".
    void Awake() override;
};

} // namespace zt
