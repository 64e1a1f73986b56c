#include "services/AdController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "services/SceneParameter.h"

#include <map>
#include <vector>

#ifndef ZT_REWARDED_VIDEO_READY
#define ZT_REWARDED_VIDEO_READY 1
#endif

namespace zt {
namespace {

AdController* shared = nullptr;
bool videosReady = ZT_REWARDED_VIDEO_READY != 0;
AdController::NetworkMaker localNetworks;

// A network of a world that has no stand-ins installed: it never has a video.
class NoVideoNetwork final : public IRewardedVideoNetwork {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize() override { initialized = true; }
    bool IsReady() const override { return false; }
    void Load() override {}
    void Show(std::function<void(VideoEnd)> ended) override { ended(VideoEnd::Failed); }

private:
    bool initialized = false;
};

std::unique_ptr<IRewardedVideoNetwork> makeNetwork(engine::World& world, const std::string& name) {
    if (localNetworks) {
        return localNetworks(world, name);
    }
    return std::make_unique<NoVideoNetwork>();
}

// In the order they were added, so every listener hears an outcome in a known order.
std::vector<std::pair<const void*, AdController::AdAction>>& listeners() {
    static std::vector<std::pair<const void*, AdController::AdAction>> all;
    return all;
}

} // namespace

// The switch has no default, so a compiler can warn when a new status lacks a name; "Unknown"
// answers for a number outside the enum.
const char* AdStatusName(AdStatus status) {
    switch (status) {
    case AdStatus::Shown:
        return "Shown";
    case AdStatus::Skipped:
        return "Skipped";
    case AdStatus::Completed:
        return "Completed";
    case AdStatus::Failed:
        return "Failed";
    case AdStatus::NoneRewardCompleted:
        return "NoneRewardCompleted";
    case AdStatus::NoneRewardSkipped:
        return "NoneRewardSkipped";
    }
    return "Unknown";
}

AdController* AdController::get(engine::World& world) {
    // A tagged object without the component is passed over, and a new controller object is created
    // with the same tag.
    if (engine::SceneObject* tagged = world.FindWithTag(kTag)) {
        if (auto* controller = tagged->GetComponent<AdController>()) {
            return controller;
        }
    }
    engine::SceneObject& object = world.CreateObject("AdController");
    object.SetTag(kTag);
    world.DontDestroyOnLoad(object);
    return &object.AddComponent<AdController>();
}

AdController* AdController::SharedInstance() {
    return shared;
}

void AdController::SetRewardAction(const void* owner, AdAction action) {
    // An owner has one entry at most. Setting it again replaces the action but keeps its place in
    // the order. The owner pointer serves only as a key and is not followed.
    for (auto& [who, listener] : listeners()) {
        if (who == owner) {
            listener = std::move(action);
            return;
        }
    }
    listeners().emplace_back(owner, std::move(action));
}

void AdController::RemoveRewardAction(const void* owner) {
    std::erase_if(listeners(), [owner](const auto& entry) { return entry.first == owner; });
}

void AdController::SetVideosReady(bool ready) {
    videosReady = ready;
}

bool AdController::VideosReady() {
    return videosReady;
}

void AdController::SetLocalNetworks(NetworkMaker make) {
    localNetworks = std::move(make);
}

void AdController::Awake() {
    if (const std::optional<std::uint64_t> seed = SceneParameter::Instance().RandomSeed()) {
        random.Seed(*seed);
    }
    choosePriority();
    shared = this;
    networkA = makeNetwork(World(), "A");
    networkB = makeNetwork(World(), "B");
    // Network B knows games by an identifier per phone platform; the desktop is neither.
    gameIdB = "unexpected_platform";
    networkB->Initialize();
}

void AdController::Start() {
    // Network A's key would be handed over here; the stand-in needs none.
    networkA->Initialize();
}

void AdController::OnDestroy() {
    // Another controller may have taken the shared place since; its pointer must survive the end
    // of this one.
    if (shared == this) {
        shared = nullptr;
    }
}

void AdController::choosePriority() {
    // A draw of 0 or 1 gives C, a higher one B. C only means that network A is tried first.
    AdPriority = random.Range(0, 8) < 2 ? AdPriorityType::C : AdPriorityType::B;
}

bool AdController::IsRewardVideoReady() const {
    // Answers for network B alone. The pointer is tested first because B is empty until Awake or
    // SetNetworks.
    return networkB && networkB->IsInitialized() && networkB->IsReady();
}

bool AdController::ShowBestRewardedVideo() {
    choosePriority();
    if (AdPriority == AdPriorityType::B) {
        // The second network is tried only when the first returns false. A false from both shows
        // nothing, but each may have begun to load or initialise for a later call.
        return tryNetworkB() || tryNetworkA();
    }
    return tryNetworkA() || tryNetworkB();
}

bool AdController::tryNetworkA() {
    if (!networkA->IsReady()) {
        // The load is for a later call; this one goes on to the other network without waiting.
        networkA->Load();
        return false;
    }
    lastShownBy = AdPriorityType::A;
    networkA->Show([this](VideoEnd end) {
        // The network tells of its video being hidden and, apart, of the reward it approved
        // for a video watched out; only that one earns the reward.
        if (end == VideoEnd::Finished) {
            report(AdStatus::Completed, "network A: the video was watched to its end");
        } else if (end == VideoEnd::Closed) {
            report(AdStatus::Skipped, "network A: the video was closed before its end");
        } else {
            report(AdStatus::Failed, "network A: the video could not be shown");
        }
        // The next video is loaded after the listeners have heard, whatever the ending was.
        networkA->Load();
    });
    return true;
}

bool AdController::tryNetworkB() {
    if (!networkB->IsInitialized()) {
        networkB->Initialize();
        // Even if B is initialised at once, this attempt counts as failed and B gets its chance on
        // the next one.
        return false;
    }
    if (!networkB->IsReady()) {
        return false;
    }
    // Set before Show, so it is already right if the network calls back during the call.
    lastShownBy = AdPriorityType::B;
    networkB->Show([this](VideoEnd end) {
        switch (end) {
        case VideoEnd::Finished:
            report(AdStatus::Completed, "network B: finished");
            break;
        case VideoEnd::Closed:
            report(AdStatus::Skipped, "network B: skipped");
            break;
        case VideoEnd::Failed:
            report(AdStatus::Failed, "network B: failed to show");
            break;
        }
    });
    return true;
}

void AdController::report(AdStatus status, const std::string& message) {
    if (InternalLoggingEnabled) {
        platform::Log(std::string("AdController: ") + AdStatusName(status) + " (" + message + ")");
    }
    // A listener may remove itself (or another) while it hears the outcome.
    const auto heard = listeners();
    for (const auto& [owner, action] : heard) {
        // An owner may have registered an empty function, and calling that would throw.
        if (action) {
            action(status, message);
        }
    }
}

} // namespace zt
