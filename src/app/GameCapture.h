#pragma once

// The replay of each online game, recorded in memory as --record would record it but from the
// frame its game scene is built (ReplayFile's "begins": "game"): a game is entered from the
// menu at any frame of a run, so only the game itself can be played again. A backend wrapper
// (not owning the backend it wraps), outermost, so that it sees what the game sees. When the game
// is over, the finished replay goes to the sink (the online session sends it with the game's
// result); a game resumed from a save, one the game plays by itself, and one that runs past what a
// verifier plays are not kept.

#include "app/ReplayFile.h"
#include "engine/Backend.h"

#include <functional>
#include <optional>

namespace zt::engine {
class World;
}

namespace zt::app {

class GameCapture : public engine::Backend {
public:
    using Sink = std::function<void(const ReplayFile&)>;

    GameCapture(engine::Backend& inner, engine::World& world, Sink sink);

    engine::FrameInput PollInput(std::int64_t frame) override;
    engine::ScreenSize Screen() const override { return inner_.Screen(); }
    float FrameTime(int targetFrameRate) override;
    void Present(engine::World& world) override;
    void WaitForNextFrame(int targetFrameRate) override {
        inner_.WaitForNextFrame(targetFrameRate);
    }

private:
    void begin(std::int64_t frame);
    void finish();

    engine::Backend& inner_;
    engine::World& world_;
    Sink sink_;
    std::optional<ReplayFile> replay_; // the game being recorded
    std::int64_t firstFrame_ = 0;      // the run's frame that is the replay's frame 0
    bool started_ = false;             // the game scene was built and its game is known
    bool over_ = false;                // the game ended in the frame just presented
};

// The records a game starts from and writes, by name: the game's own, not the online
// service's (its token stays on the device).
bool IsGameRecord(const std::string& name);

} // namespace zt::app
