#include "engine/web/WebBackend.h"

#include "engine/FrameLoop.h"
#include "engine/StillFrames.h"
#include "engine/World.h"
#include "engine/render/WorldDrawing.h"
#include "engine/web/BrowserCalls.h"
#include "engine/web/CanvasRenderer.h"
#include "engine/web/GlRenderer.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <emscripten.h>
#include <filesystem>

namespace zt::engine::web {
namespace {

// A frame that took longer than this (a stall, a tab in the background) advances the game by
// this much only, so nothing jumps.
constexpr float kLongestFrame = 0.1f;

enum EventKind { kDown = 1, kMove = 2, kUp = 3, kBack = 4, kHidden = 5, kShown = 6, kKey = 7 };

struct Loop {
    World* world = nullptr;
    WebBackend* backend = nullptr;
    Backend* frames = nullptr; // what the frames run through: the backend or a wrapper of it
    double nextFrameDue = 0.0;
    StillFrames still;
};
Loop loop;

void runFrame() {
    const double start = zt_now_seconds();
    RunOneFrame(*loop.world, loop.frames != nullptr ? *loop.frames : *loop.backend);
    const FrameShown shown = loop.backend->LastShown();
    loop.still.Note(shown.changed, loop.backend->LastHadInput());
    zt_frame_done(zt_now_seconds() - start, shown.changed ? 1 : 0, shown.drawn ? 1 : 0);
}

// Animation frames come at the display's rate, the game's frames at its own (25 a second against
// 60 or more), and every animation frame is a task and a rendering update of the page's main
// thread. So between two of the game's frames the page waits on a timer until just before the
// next is due, then takes the display's next animation frame.
constexpr double kAnimationLead = 0.008;
// An animation frame asked for by that timer often comes at once rather than at the display's
// next frame (a page that drew nothing since its last frame has none pending), so one that comes
// within the lead takes the game's frame: turning it away costs a whole rendering update of the
// page, and the game's frame a display frame late.
constexpr double kEarliestFrame = kAnimationLead + 0.002;

void scheduleNext(double now) {
    const double wait = loop.nextFrameDue - now - kAnimationLead;
    zt_frame_schedule(wait > 0.002 ? wait : 0.0, 1);
}

void animationFrame() {
    const double now = zt_now_seconds();
    const double period = 1.0 / std::max(loop.world->TargetFrameRate(), 1);
    // A frame is due a little early rather than a whole display frame late.
    if (now + kEarliestFrame < loop.nextFrameDue) {
        scheduleNext(now);
        return;
    }
    loop.nextFrameDue = now + kEarliestFrame < loop.nextFrameDue + period
                            ? loop.nextFrameDue + period
                            : now + period;
    runFrame();
    if (loop.still.Resting()) {
        zt_frame_schedule(StillFrames::RestingPeriod, 0);
    } else {
        scheduleNext(zt_now_seconds());
    }
}

// A 2D canvas with thousands of calls a frame costs the page's main thread more than the game
// itself, so WebGL is the first choice; the 2D canvas serves browsers that refuse WebGL.
std::unique_ptr<PageRenderer> makeRenderer() {
    if (zt_canvas_attach(1) == 1) {
        return std::make_unique<GlRenderer>();
    }
    platform::Log("web: no WebGL on this page; drawing on the 2D canvas");
    return std::make_unique<CanvasRenderer>();
}

} // namespace

WebBackend::WebBackend() : renderer_(makeRenderer()) {
    SetRenderDevice(this);
}

WebBackend::~WebBackend() {
    if (CurrentRenderDevice() == this) {
        SetRenderDevice(nullptr);
    }
}

FrameInput WebBackend::PollInput(std::int64_t) {
    FrameInput input;
    hadInput_ = false;
    auto pause = [&](bool paused) {
        if (paused != paused_) {
            paused_ = paused;
            input.events.push_back(paused ? AppEvent::Pause : AppEvent::Resume);
        }
    };
    std::array<float, 3 * 64> events{};
    int count = 0;
    while ((count = zt_poll_events(events.data(), 64)) > 0) {
        for (int i = 0; i < count; ++i) {
            const int kind = static_cast<int>(events[static_cast<std::size_t>(i * 3)]);
            const Vec2 at{events[static_cast<std::size_t>(i * 3 + 1)],
                          events[static_cast<std::size_t>(i * 3 + 2)]};
            switch (kind) {
            case kDown:
                if (!held_) {
                    held_ = true;
                    position_ = at;
                    input.touches.push_back({TouchSample::Kind::Down, at});
                }
                break;
            case kMove:
                if (held_) {
                    position_ = at;
                    input.touches.push_back({TouchSample::Kind::Move, at});
                }
                break;
            case kUp:
                if (held_) {
                    held_ = false;
                    position_ = at;
                    input.touches.push_back({TouchSample::Kind::Up, at});
                }
                break;
            case kBack:
                input.backKeyDown = true;
                break;
            case kHidden:
                pause(true);
                break;
            case kShown:
                pause(false);
                break;
            case kKey:
                if (at.x >= 0.0f && at.x <= static_cast<float>(Key::Tab)) {
                    input.keysDown.push_back(static_cast<Key>(static_cast<int>(at.x)));
                }
                break;
            default:
                break;
            }
        }
    }
    // A pause takes the finger away: a touch held while the page was hidden ends.
    if (paused_ && held_) {
        held_ = false;
        input.touches.push_back({TouchSample::Kind::Up, position_});
    }
    hadInput_ = HasInput(input);
    return input;
}

ScreenSize WebBackend::Screen() const {
    return {renderer_->Width(), renderer_->Height()};
}

float WebBackend::FrameTime(int targetFrameRate) {
    const double now = zt_now_seconds();
    const float ideal = 1.0f / static_cast<float>(std::max(targetFrameRate, 1));
    const float elapsed = lastTick_ == 0.0 ? ideal : static_cast<float>(now - lastTick_);
    lastTick_ = now;
    return std::clamp(elapsed, 0.0f, kLongestFrame);
}

void WebBackend::Present(World& world) {
    renderer_->BeginFrame();
    DrawWorld(world, *renderer_);
    shown_ = renderer_->EndFrame();
}

Renderer& WebBackend::CaptureRenderer(int) {
    renderer_->BeginFrame();
    return *renderer_;
}

bool WebBackend::WriteImage(const PixelImage& image, const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const bool jpeg = extension == ".jpg" || extension == ".jpeg";
    if (!jpeg && extension != ".png") {
        platform::Log("image: cannot write '" + path + "': not a .png or .jpg name");
        return false;
    }
    if (image.Empty() ||
        zt_write_canvas_image(reinterpret_cast<const unsigned char*>(image.pixels.data()),
                              image.width, image.height, jpeg ? 1 : 0, path.c_str()) == 0) {
        platform::Log("image: cannot write '" + path + "'");
        return false;
    }
    return true;
}

World* ProbedWorld() {
    return loop.world;
}

void RunWebFrameLoop(World& world, WebBackend& backend, Backend* frames) {
    loop.world = &world;
    loop.backend = &backend;
    loop.frames = frames;
    zt_frame_schedule(0.0, 1);
}

} // namespace zt::engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void zt_animation_frame() {
    zt::engine::web::animationFrame();
}

// The page runs a frame at once when it is hidden, so the pause (and the save it makes) happens
// before the browser stops the page's animation frames or closes it.
extern "C" EMSCRIPTEN_KEEPALIVE void zt_frame_now() {
    if (zt::engine::web::loop.world) {
        zt::engine::web::runFrame();
    }
}
