#include "app/GameCapture.h"

#include "app/BuildFingerprint.h"
#include "app/GameScene.h"
#include "app/ReplayBackends.h"
#include "app/ReplaySession.h"
#include "app/ReplayVerification.h"
#include "engine/World.h"
#include "platform/DataFolder.h"
#include "platform/SystemTime.h"
#include "play/GameStateDescription.h"
#include "play/PlayerData.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zt::app {
namespace {

constexpr std::array<std::string_view, 8> kGameRecords{
    "config.dat", "config_back.dat", "score.dat",   "score_back.dat",
    "game.dat",   "game_back.dat",   "ranking.dat", "ranking_back.dat"};

// A game of an hour's frames at most, and no more input entries than that: past either, no
// verifier would play it, so it is not kept.
constexpr std::size_t kMaxInputs = static_cast<std::size_t>(kMaxVerifiedFrames);

bool hasNews(const engine::FrameInput& input) {
    return !input.touches.empty() || input.backKeyDown || !input.keysDown.empty() ||
           !input.events.empty();
}

bool isOver(GameStatus status) {
    return status == GameStatus::GameOver || status == GameStatus::GameEnd;
}

} // namespace

bool IsGameRecord(const std::string& name) {
    return std::find(kGameRecords.begin(), kGameRecords.end(), name) != kGameRecords.end();
}

GameCapture::GameCapture(engine::Backend& inner, engine::World& world, Sink sink)
    : inner_(inner), world_(world), sink_(std::move(sink)) {}

void GameCapture::begin(std::int64_t frame) {
    ReplayFile replay;
    replay.build = BuildFingerprint();
    replay.fromGameStart = true;
    replay.clockStart = platform::SystemTime::Now();
    for (auto& [name, text] : ReadRecordFiles(platform::DataFolder())) {
        if (IsGameRecord(name)) {
            replay.startRecords.emplace(name, std::move(text));
        }
    }
    replay_ = std::move(replay);
    firstFrame_ = frame;
    started_ = false;
    over_ = false;
}

engine::FrameInput GameCapture::PollInput(std::int64_t frame) {
    // The frame after the game ended has begun: the game is as a replay's run leaves it.
    if (over_) {
        finish();
    }
    engine::FrameInput input = inner_.PollInput(frame);
    // Each build of the game scene is a new game, a retry too.
    if (world_.BuildsSceneNextFrame(kGameSceneName)) {
        begin(frame);
    }
    if (!replay_) {
        return input;
    }
    const std::int64_t at = frame - firstFrame_;
    const engine::ScreenSize screen = inner_.Screen();
    if (replay_->screens.empty() || replay_->screens.back().size != screen) {
        replay_->screens.push_back({at, screen});
    }
    if (hasNews(input)) {
        replay_->inputs.push_back({at, input});
    }
    replay_->frames = at + 1;
    if (replay_->frames > kMaxVerifiedFrames || replay_->inputs.size() > kMaxInputs) {
        replay_.reset();
    }
    return input;
}

float GameCapture::FrameTime(int targetFrameRate) {
    const float seconds = inner_.FrameTime(targetFrameRate);
    if (replay_) {
        std::vector<FrameTimeRun>& times = replay_->frameTimes;
        if (times.empty() || times.back().seconds != seconds) {
            times.push_back({0, seconds});
        }
        ++times.back().frames;
    }
    return seconds;
}

void GameCapture::Present(engine::World& world) {
    inner_.Present(world);
    if (!replay_) {
        return;
    }
    PlayerData* player = world.FindComponent<PlayerData>();
    if (!started_) {
        // The scene was built in this frame: its board is drawn from the seed it chose.
        const std::optional<ModeOption> mode =
            player == nullptr
                ? std::nullopt
                : ModeOptionOf(ToInt(player->GetPlayType()), ToInt(player->GetPlayMode()));
        if (!mode || player->GetAutoPlay() != AutoPlay::Manual) {
            replay_.reset();
            return;
        }
        replay_->mode = mode;
        replay_->seed = player->LevelControl().GetRandom().CurrentSeed();
        started_ = true;
    }
    if (player == nullptr) { // the game scene went without an end
        replay_.reset();
        return;
    }
    over_ = isOver(player->GetGameStatus());
}

void GameCapture::finish() {
    over_ = false;
    replay_->end.game = DescribeGameInPlay(world_);
    const ReplayFile done = std::move(*replay_);
    replay_.reset();
    if (sink_) {
        sink_(done);
    }
}

} // namespace zt::app
