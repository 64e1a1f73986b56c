#include "services/ReviewManager.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "services/WebPage.h"

namespace zt {

// The two parts are joined with nothing between them, so the base has to end where the id begins:
// a base ending in "id=" with the id "42" ends in "id=42".
std::string ReviewManager::StorePageFor(std::string_view baseAddress, std::string_view appId) {
    if (baseAddress.empty()) {
        return {};
    }
    return std::string(baseAddress) + std::string(appId);
}

std::string ReviewManager::BuildStorePageAddress() {
#ifdef ZT_STORE_PAGE_BASE_URL
    return StorePageFor(ZT_STORE_PAGE_BASE_URL, ZT_STORE_APP_ID);
#else
    return {};
#endif
}

ReviewManager* ReviewManager::Instance(engine::World& world) {
    ReviewManager* manager = world.FindComponent<ReviewManager>();
    if (manager == nullptr) {
        platform::Log("ReviewManager is nothing");
        return nullptr;
    }
    return manager;
}

void ReviewManager::Awake() {
    // Only objects sharing this one's tag are searched. A duplicate is logged once and left in
    // place.
    for (engine::SceneObject* object : World().FindAllWithTag(Object().Tag())) {
        if (object != &Object() && object->GetComponent<ReviewManager>() != nullptr) {
            platform::Log("ReviewManager is duplicated");
            break;
        }
    }
}

bool ReviewManager::RequestReview() {
    if (StorePageAddress.empty()) {
        platform::Log("ReviewManager: this build has no store page; nothing is opened");
        return false;
    }
    return OpenWebPage(StorePageAddress);
}

bool ReviewManager::RequestReviewDeepLink() {
    platform::Log("++ Debug RequestReviewDeepLink ++");
    return RequestReview();
}

} // namespace zt
