#pragma once

// The rewarded video the game-over screen offers for coins. AdController is the one component
// that talks to the video networks: it shows a rewarded video from one of two networks when the
// player asks for one, and tells every registered listener how it ended (AdStatus). Which
// coins an outcome brings is the listener's business.
//
// Two networks can show rewarded videos, A and B; a third, C, shows none but still takes its
// share of the priority draw. Before every video the priority is drawn again from the
// controller's own generator (seeded from the game's seed when one is given, so --seed runs
// repeat): 2 chances in 9 of C, else B. With B first, B is tried and then A; otherwise A and
// then B. Network A has no video until one has been asked of it once, and asks for the next
// after each one it shows.
//
// The desktop edition's networks are local stand-ins (screens/LocalVideoNetwork.h, installed
// by the screens through SetLocalNetworks) that play the game's own short film. Whether they have a
// video ready is a setting (SetVideosReady), ready unless the build says otherwise.
//
// The controller lives on a persistent object tagged "AdController" (get() makes it), from the
// start-up scene until the app quits; the last one made is the shared instance.

#include "board/Random.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zt {

enum class AdStatus : std::int32_t {
    Shown = 0,     // not reported by the game
    Skipped = 1,   // closed before its end
    Completed = 2, // watched to the end: a reward is due
    Failed = 3,    // the network could not show it
    NoneRewardCompleted = 4,
    NoneRewardSkipped = 5,
};

const char* AdStatusName(AdStatus status);

// How a network's video ended, as the network tells it.
enum class VideoEnd { Finished, Closed, Failed };

// One video network as the controller uses it.
class IRewardedVideoNetwork {
public:
    virtual ~IRewardedVideoNetwork() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual bool IsReady() const = 0;
    // Asks for a video to be ready for a later request.
    virtual void Load() = 0;
    // Shows the ready video; ended is called once, on the frame loop, when it is over.
    virtual void Show(std::function<void(VideoEnd)> ended) = 0;
};

class AdController : public engine::Component {
public:
    enum class AdPriorityType : std::int32_t { A = 0, B = 1, C = 2, None = 3 };

    // The listener: the outcome and a line that describes it for logs.
    using AdAction = std::function<void(AdStatus status, const std::string& message)>;

    static constexpr const char* kTag = "AdController";

    // The controller of the world, made on a persistent object when there is none.
    static AdController* get(engine::World& world);
    // The last controller made; nullptr when none lives.
    static AdController* SharedInstance();

    // Listeners are shared by every controller. One per owner: a second call replaces it.
    static void SetRewardAction(const void* owner, AdAction action);
    static void RemoveRewardAction(const void* owner);

    // Whether the networks have a video to show (the setting; tests switch it).
    static void SetVideosReady(bool ready);
    static bool VideosReady();

    AdPriorityType AdPriority = AdPriorityType::B;
    bool InternalLoggingEnabled = false;

    // Network B has a video ready to show.
    bool IsRewardVideoReady() const;
    // Tries to show a rewarded video now; true if one is showing.
    bool ShowBestRewardedVideo();

    // The generator the priority is drawn from; seeding it makes the next draws known.
    void SeedPriority(std::uint64_t seed) { random.Seed(seed); }
    // Which network showed the last video (None before any).
    AdPriorityType LastShownBy() const { return lastShownBy; }

    // How the edition makes its networks, by the network's letter; installed once at start-up
    // (the desktop's stand-ins are screens, screens/LocalVideoNetwork.h). Without one a
    // controller's networks never have a video.
    using NetworkMaker =
        std::function<std::unique_ptr<IRewardedVideoNetwork>(engine::World&, const std::string&)>;
    static void SetLocalNetworks(NetworkMaker make);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void choosePriority();
    bool tryNetworkA();
    bool tryNetworkB();
    void report(AdStatus status, const std::string& message);

    Random random;
    std::unique_ptr<IRewardedVideoNetwork> networkA;
    std::unique_ptr<IRewardedVideoNetwork> networkB;
    AdPriorityType lastShownBy = AdPriorityType::None;
    std::string gameIdB;
};

} // namespace zt
