#include "engine/headless/HeadlessBackend.h"

#include <algorithm>

namespace zt::engine {

HeadlessScript& HeadlessScript::add(Entry entry) {
    // Kept sorted by frame; a new entry goes after the others of its frame.
    const auto at = std::upper_bound(
        entries_.begin(), entries_.end(), entry.frame,
        [](std::int64_t frame, const Entry& other) { return frame < other.frame; });
    // With entries at frames 10, 10 and 12, another for 10 goes in at index 2, before the 12.
    // Inserting can move the storage, so iterators into Entries() do not survive it.
    entries_.insert(at, entry);
    return *this;
}

HeadlessScript& HeadlessScript::TouchDown(std::int64_t frame, Vec2 at) {
    return add({frame, Entry::Kind::TouchDown, at});
}

HeadlessScript& HeadlessScript::TouchMove(std::int64_t frame, Vec2 at) {
    return add({frame, Entry::Kind::TouchMove, at});
}

HeadlessScript& HeadlessScript::TouchUp(std::int64_t frame, Vec2 at) {
    return add({frame, Entry::Kind::TouchUp, at});
}

HeadlessScript& HeadlessScript::Tap(std::int64_t frame, Vec2 at, std::int64_t heldFrames) {
    // Tap(10, p) comes up on frame 11. A heldFrames of 0 or less puts both entries on frame 10,
    // and the down stays first because it is added first.
    return TouchDown(frame, at).TouchUp(frame + std::max<std::int64_t>(heldFrames, 0), at);
}

HeadlessScript& HeadlessScript::BackKey(std::int64_t frame) {
    return add({frame, Entry::Kind::BackKey, {}});
}

HeadlessScript& HeadlessScript::KeyDown(std::int64_t frame, engine::Key key) {
    Entry entry{frame, Entry::Kind::Key, {}};
    entry.key = key;
    return add(entry);
}

HeadlessScript& HeadlessScript::AppEvent(std::int64_t frame, engine::AppEvent event) {
    return add({frame, Entry::Kind::Event, {}, event});
}

HeadlessBackend::HeadlessBackend(ScreenSize screen, HeadlessScript script)
    : screen_(screen), script_(std::move(script)) {}

FrameInput HeadlessBackend::PollInput(std::int64_t frame) {
    FrameInput input;
    const auto& entries = script_.Entries();
    const auto [first, last] =
        std::equal_range(entries.begin(), entries.end(), HeadlessScript::Entry{frame},
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    for (auto it = first; it != last; ++it) {
        const HeadlessScript::Entry& entry = *it;
        switch (entry.kind) {
        case HeadlessScript::Entry::Kind::TouchDown:
            input.touches.push_back({engine::TouchSample::Kind::Down, entry.position});
            break;
        case HeadlessScript::Entry::Kind::TouchMove:
            input.touches.push_back({engine::TouchSample::Kind::Move, entry.position});
            break;
        case HeadlessScript::Entry::Kind::TouchUp:
            input.touches.push_back({engine::TouchSample::Kind::Up, entry.position});
            break;
        case HeadlessScript::Entry::Kind::BackKey:
            input.backKeyDown = true;
            break;
        case HeadlessScript::Entry::Kind::Key:
            input.keysDown.push_back(entry.key);
            break;
        case HeadlessScript::Entry::Kind::Event:
            input.events.push_back(entry.event);
            break;
        }
    }
    return input;
}

float HeadlessBackend::FrameTime(int targetFrameRate) {
    // A target of 50 gives 0.02 seconds; 0 or a negative rate counts as 1, which avoids a division
    // by zero.
    return 1.0f / static_cast<float>(std::max(targetFrameRate, 1));
}

void HeadlessBackend::Present(World& world) {
    if (drawer_ != nullptr) {
        drawer_->Draw(world, screen_);
    }
}

} // namespace zt::engine
