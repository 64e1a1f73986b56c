#include "engine/sdl/SdlBackend.h"

#include "engine/StillFrames.h"
#include "engine/World.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/WorldDrawing.h"
#include "engine/sdl/SdlRenderer.h"
#include "platform/Log.h"

#include <SDL.h>
#include <algorithm>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zt::engine::sdl {
namespace {

// A software OpenGL driver (a machine without a GPU) allocates and frees the frame's images at
// every swap. The C library's heap then gives the freed memory back to the system at once and
// asks for it again in the next frame: dozens of system calls and page faults a frame, about a
// third of what a frame costs there. The window keeps that much freed memory instead.
void keepFreedMemoryForTheNextFrame() {
#if defined(__GLIBC__)
    constexpr int kKeep = 64 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeep);
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MMAP_THRESHOLD, kKeep);
#endif
}

// A frame that took longer than this (a stall, a dragged window) advances the game by this
// much only, so nothing jumps.
constexpr float kLongestFrame = 0.1f;

// The keys of keyboard play; the keypad's corners (with Num Lock off: Home, Page Up, End, Page
// Down) and with it on (7, 9, 1, 3) move the board cursor diagonally.
std::optional<Key> playKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_UP:
    case SDLK_KP_8:
        return Key::Up;
    case SDLK_DOWN:
    case SDLK_KP_2:
        return Key::Down;
    case SDLK_LEFT:
    case SDLK_KP_4:
        return Key::Left;
    case SDLK_RIGHT:
    case SDLK_KP_6:
        return Key::Right;
    case SDLK_HOME:
    case SDLK_KP_7:
        return Key::UpLeft;
    case SDLK_PAGEUP:
    case SDLK_KP_9:
        return Key::UpRight;
    case SDLK_END:
    case SDLK_KP_1:
        return Key::DownLeft;
    case SDLK_PAGEDOWN:
    case SDLK_KP_3:
        return Key::DownRight;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    default:
        return std::nullopt;
    }
}

} // namespace

struct SdlBackend::State {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlRenderer> capture; // made at the first capture larger than the window
    PixelImage lastFrame;
    // Each frame's drawing, shown only when it is a new picture, and the loop's rest.
    FrameRecord record;
    StillFrames still;
    bool hadInput = false;
    // The event that ended a rest's wait, taken before the queue at the next poll.
    std::optional<SDL_Event> woken;
    std::int64_t shownFrames = 0;
    // Who holds the one touch: nobody, the mouse's primary button, or a finger by its id.
    enum class Holder { Nobody, Mouse, Finger };
    Holder holder = Holder::Nobody;
    SDL_FingerID finger = 0;
    bool paused = false;
    bool keepFrames = false;
    Vec2 position;
    Uint64 lastFrameStart = 0;
    Uint64 lastTick = 0;

    ~State() {
        capture.reset();
        renderer.reset();
        if (window) {
            SDL_DestroyWindow(window);
        }
        // Video stays initialised for the rest of the process: quitting it unloads the graphics
        // driver SDL loaded for the window, whose allocations would then be left without an
        // owner. A run opens one window; a second Open finds video ready.
    }

    // Window points to output pixels.
    Vec2 toPixels(int x, int y) const {
        int windowWidth = 1;
        int windowHeight = 1;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        const float sx =
            static_cast<float>(renderer->Width()) / static_cast<float>(std::max(windowWidth, 1));
        const float sy =
            static_cast<float>(renderer->Height()) / static_cast<float>(std::max(windowHeight, 1));
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }
    // A finger's point, which SDL gives as a share of the window, to output pixels.
    Vec2 fingerToPixels(float x, float y) const {
        return {x * static_cast<float>(renderer->Width()),
                y * static_cast<float>(renderer->Height())};
    }

    void sample(FrameInput& input, TouchSample::Kind kind, Vec2 at) {
        position = at;
        input.touches.push_back({kind, at});
    }
    void press(FrameInput& input, Holder by, Vec2 at) {
        if (holder == Holder::Nobody) {
            holder = by;
            sample(input, TouchSample::Kind::Down, at);
        }
    }
    void lift(FrameInput& input, Vec2 at) {
        holder = Holder::Nobody;
        sample(input, TouchSample::Kind::Up, at);
    }
    // Mouse and touch events, each kept as a sample of the one touch; false for other events.
    bool touchEvent(const SDL_Event& event, FrameInput& input);
};

bool SdlBackend::State::touchEvent(const SDL_Event& event, FrameInput& input) {
    // A touch screen reports each finger, and SDL repeats the first as mouse events: those are
    // left out so that a finger counts once.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            press(input, Holder::Mouse, toPixels(event.button.x, event.button.y));
        }
        return true;
    case SDL_MOUSEMOTION:
        if (holder == Holder::Mouse && event.motion.which != SDL_TOUCH_MOUSEID) {
            sample(input, TouchSample::Kind::Move, toPixels(event.motion.x, event.motion.y));
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && holder == Holder::Mouse &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            lift(input, toPixels(event.button.x, event.button.y));
        }
        return true;
    case SDL_FINGERDOWN:
        if (holder == Holder::Nobody) {
            finger = event.tfinger.fingerId;
            press(input, Holder::Finger, fingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        return true;
    case SDL_FINGERMOTION:
        if (holder == Holder::Finger && event.tfinger.fingerId == finger) {
            sample(input, TouchSample::Kind::Move,
                   fingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        return true;
    case SDL_FINGERUP:
        if (holder == Holder::Finger && event.tfinger.fingerId == finger) {
            lift(input, fingerToPixels(event.tfinger.x, event.tfinger.y));
        }
        return true;
    default:
        return false;
    }
}

std::unique_ptr<SdlBackend> SdlBackend::Open(ScreenSize size, const std::string& title) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    keepFreedMemoryForTheNextFrame();
    // The window is the app: a click that focuses it is also a touch.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platform::Log(std::string("window: no display: ") + SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drivers that draw into memory: a window nobody can see
    // is no window, unless someone asked for such a driver by name.
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        platform::Log("window: no display to open a window on");
        return nullptr;
    }
    // Events left from an earlier window of this process belong to that window.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto state = std::make_unique<State>();
    state->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state->window) {
        platform::Log(std::string("window: cannot open one: ") + SDL_GetError());
        return nullptr;
    }
    state->renderer = SdlRenderer::ForWindow(state->window);
    if (!state->renderer) {
        return nullptr;
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(state)));
}

SdlBackend::SdlBackend(std::unique_ptr<State> state) : state_(std::move(state)) {
    SetRenderDevice(this);
}

SdlBackend::~SdlBackend() {
    if (CurrentRenderDevice() == this) {
        SetRenderDevice(nullptr);
    }
}

FrameInput SdlBackend::PollInput(std::int64_t) {
    FrameInput input;
    auto pause = [&](bool paused) {
        if (paused != state_->paused) {
            state_->paused = paused;
            input.events.push_back(paused ? AppEvent::Pause : AppEvent::Resume);
        }
    };
    SDL_Event event;
    const auto next = [&] {
        if (state_->woken) {
            event = *state_->woken;
            state_->woken.reset();
            return true;
        }
        return SDL_PollEvent(&event) != 0;
    };
    while (next()) {
        if (state_->touchEvent(event, input)) {
            continue;
        }
        switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.repeat) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                input.backKeyDown = true;
            } else if (const std::optional<Key> key = playKey(event.key.keysym.sym)) {
                input.keysDown.push_back(*key);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                pause(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                pause(false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                input.events.push_back(AppEvent::Quit);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The window system may have lost what the window showed: draw it again.
                state_->record.Forget();
                state_->still.Wake();
                break;
            default:
                break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            input.events.push_back(AppEvent::Quit);
            break;
        default:
            break;
        }
    }
    // A pause takes the finger away: a touch held while the window lost focus ends.
    if (state_->paused && state_->holder != State::Holder::Nobody) {
        state_->lift(input, state_->position);
    }
    state_->hadInput = HasInput(input);
    return input;
}

ScreenSize SdlBackend::Screen() const {
    int width = 0;
    int height = 0;
    // A window drawn on the CPU has no SDL renderer of its own: its image is the size of the
    // window in pixels.
    SDL_Renderer* renderer = SDL_GetRenderer(state_->window);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        SDL_GetWindowSizeInPixels(state_->window, &width, &height);
    }
    return {width, height};
}

float SdlBackend::FrameTime(int targetFrameRate) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float ideal = 1.0f / static_cast<float>(std::max(targetFrameRate, 1));
    float elapsed = ideal;
    if (state_->lastTick != 0) {
        elapsed = static_cast<float>(now - state_->lastTick) /
                  static_cast<float>(SDL_GetPerformanceFrequency());
    }
    state_->lastTick = now;
    return std::clamp(elapsed, 0.0f, kLongestFrame);
}

void SdlBackend::Present(World& world) {
    state_->renderer->SetVerticalSync(world.VerticalSync());
    state_->renderer->BeginFrame();
    state_->record.Begin(*state_->renderer);
    DrawWorld(world, state_->record);
    const bool newPicture = state_->record.End();
    state_->still.Note(newPicture, state_->hadInput);
    if (!newPicture) {
        return; // the window keeps showing it
    }
    // After presenting, the window's back buffer holds nothing reliable: a frame that is to be
    // kept is read before.
    if (state_->keepFrames) {
        state_->lastFrame = state_->renderer->ReadPixels(
            {0, 0, state_->renderer->Width(), state_->renderer->Height()});
    }
    state_->renderer->EndFrame();
    ++state_->shownFrames;
}

std::int64_t SdlBackend::ShownFrames() const {
    return state_->shownFrames;
}

bool SdlBackend::Resting() const {
    return state_->still.Resting();
}

void SdlBackend::KeepLastFrame(bool keep) {
    state_->keepFrames = keep;
}

PixelImage SdlBackend::LastFrame() const {
    return state_->lastFrame;
}

void SdlBackend::WaitForNextFrame(int targetFrameRate) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto period =
        static_cast<Uint64>(state_->still.Period(targetFrameRate) * static_cast<double>(frequency));
    const Uint64 due = state_->lastFrameStart + period;
    Uint64 now = SDL_GetPerformanceCounter();
    if (state_->still.Resting()) {
        // At rest the next frame waits for an event, or the resting period at most; the event
        // goes to the frame's poll first.
        SDL_Event event;
        if (state_->lastFrameStart != 0 && now < due && !state_->woken &&
            SDL_WaitEventTimeout(&event, static_cast<int>((due - now) * 1000 / frequency)) != 0) {
            state_->woken = event;
        }
        state_->lastFrameStart = SDL_GetPerformanceCounter();
        return;
    }
    if (state_->lastFrameStart != 0 && now < due) {
        SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    // Frames are due at a steady period; once more than a frame behind, the count starts
    // afresh instead of racing to catch up.
    state_->lastFrameStart = (state_->lastFrameStart == 0 || now > due + period) ? now : due;
}

// A larger capture is drawn by the software renderer into an image of its own; the window's
// renderer is kept for the output's size, and when that image cannot be made.
Renderer& SdlBackend::CaptureRenderer(int scale) {
    if (scale > 1) {
        const int width = state_->renderer->Width() * scale;
        const int height = state_->renderer->Height() * scale;
        if (!state_->capture || state_->capture->Width() != width ||
            state_->capture->Height() != height) {
            state_->capture = SdlRenderer::Offscreen(width, height);
        }
        if (state_->capture) {
            state_->capture->BeginFrame();
            return *state_->capture;
        }
    }
    state_->renderer->BeginFrame();
    return *state_->renderer;
}

bool SdlBackend::WriteImage(const PixelImage& image, const std::string& path) {
    return SaveImage(image, path);
}

void SdlBackend::PushMouse(MouseAction action, Vec2 windowPoint) {
    SDL_Event event{};
    const Uint32 windowId = SDL_GetWindowID(state_->window);
    const int x = static_cast<int>(windowPoint.x);
    const int y = static_cast<int>(windowPoint.y);
    if (action == MouseAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = windowId;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.type = action == MouseAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == MouseAction::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void SdlBackend::PushBackKey() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(state_->window);
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
}

void SdlBackend::PushMinimised(bool minimised) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(state_->window);
    event.window.event = minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
}

void SdlBackend::PushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

} // namespace zt::engine::sdl
