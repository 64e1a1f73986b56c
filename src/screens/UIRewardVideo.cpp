#include "screens/UIRewardVideo.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "persistence/ConfigDataController.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "screens/ScreenServices.h"
#include "screens/UIGameOverController.h"
#include "screens/UIGamesScreen.h"
#include "services/UiServices.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zt {
namespace {

constexpr std::string_view Who = "UIRewardVideo";
constexpr float SegmentSeconds = UIRewardVideo::kSeconds / 3.0f;
constexpr float PieceSize = 50.0f;
constexpr float Spacing = 60.0f;
constexpr int TracedRow = 1;
// The frame in which the film that is ending saw the back key; -1 once it has gone.
std::int64_t backKeyFrame = -1;

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// 0 at `from`, 1 at `from + length`, eased out so a piece lands softly.
float easeOut(float t, float from, float length) {
    // Halfway through, u is 0.5 and the result is 0.75. The clamp gives 0 before the start and 1
    // after the end, so callers may pass a t outside the range.
    const float u = clamp01((t - from) / length);
    return 1.0f - (1.0f - u) * (1.0f - u);
}

engine::Color withAlpha(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// A part counts as absent both when the path finds nothing and when the object lacks the
// component. Either is logged and gives null, so the result is tested before it is drawn on.
template <typename T> T* componentAt(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* object = root.FindChild(path);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        platform::Log(std::string(Who) + ": the film has no " + std::string(path));
    }
    return component;
}

} // namespace

bool UIRewardVideo::Play(engine::World& world, std::function<void(VideoEnd)> ended) {
    engine::SceneObject* made = world.Instantiate(kTemplate);
    UIRewardVideo* film = made != nullptr ? made->GetComponent<UIRewardVideo>() : nullptr;
    if (film == nullptr) {
        platform::Log(std::string(Who) + ": no film template " + kTemplate);
        // An object that was created but carries no film component would stay in the world, so it
        // is removed before the failure is reported.
        if (made != nullptr) {
            made->Destroy();
        }
        if (ended) {
            ended(VideoEnd::Failed);
        }
        return false;
    }
    film->ended = std::move(ended);
    return true;
}

UIRewardVideo* UIRewardVideo::Current(engine::World& world) {
    return world.FindComponent<UIRewardVideo>();
}

bool UIRewardVideo::HoldsBackKey(engine::World& world) {
    return Current(world) != nullptr || backKeyFrame == world.FrameCount();
}

int UIRewardVideo::SecondsLeft() const {
    // The 1e-4 absorbs rounding in the summed frame times: at elapsed 4.99999 the plain ceiling
    // would give 11, while this gives 10. At the start it still gives 15.
    return std::max(0, static_cast<int>(std::ceil(kSeconds - elapsed - 1e-4f)));
}

void UIRewardVideo::Configure(const nlohmann::ordered_json& p) {
    const auto themes = p.find("themes");
    if (themes == p.end()) {
        return;
    }
    if (!themes->is_array()) {
        platform::Log(std::string(Who) + ": \"themes\" is not a list");
        return;
    }
    // Cleared only once a proper list is there, so a missing or malformed "themes" leaves the
    // earlier looks in place.
    looks.clear();
    for (const auto& entry : *themes) {
        Look look;
        engine::ReadColor(entry, "backdrop", look.backdrop, Who);
        engine::ReadColor(entry, "text", look.text, Who);
        engine::ReadString(entry, "shape", look.shape, Who);
        const auto colours = entry.find("pieces");
        if (colours != entry.end() && colours->is_array()) {
            // Stops at the shorter of the two lists: extra colours are ignored, and with fewer
            // than four the remaining pieces keep their default colour.
            for (std::size_t i = 0; i < look.pieces.size() && i < colours->size(); ++i) {
                engine::ParseColor((*colours)[i], look.pieces[i]);
            }
        }
        looks.push_back(std::move(look));
    }
}

void UIRewardVideo::Awake() {
    engine::SceneObject& root = Object();
    backdrop = componentAt<engine::Image>(root, "Backdrop");
    title = componentAt<engine::Label>(root, "Title");
    countdown = componentAt<engine::Label>(root, "Countdown/Label");
    progress = componentAt<engine::Image>(root, "Progress");
    closeButton = root.FindChild("Close");
    if (auto* button =
            closeButton != nullptr ? closeButton->GetComponent<engine::Button>() : nullptr) {
        button->onClick = [this] { TapClose(); };
    } else {
        platform::Log(std::string(Who) + ": no close button; the film plays to its end");
    }
    if (looks.empty()) {
        looks.push_back(Look{{0, 0, 0, 1}, {1, 1, 1, 1}, "Ball", {}});
    }
    for (const char* path : {"Countdown", "Close"}) {
        if (auto* image = componentAt<engine::Image>(root, path)) {
            corners.push_back(image);
        }
    }
    cross = componentAt<engine::Image>(root, "Close/Cross");
    // The player's own theme opens the film.
    firstLook = static_cast<std::size_t>(std::max(0, ConfigDataController::Instance().GetSkinId()));
    buildStage();
    showTexts();
    showFrame();
}

void UIRewardVideo::buildStage() {
    engine::SceneObject* stage = Object().FindChild("Stage");
    if (stage == nullptr) {
        stage = &World().CreateObject("Stage", &Object());
    }
    engine::SceneObject& line = World().CreateObject("Trace", stage);
    trace = &line.AddComponent<engine::Image>();
    trace->sprite = "RoundedRect";
    // From the first column's centre to the last's is 3 * 60 = 180 units; adding the line's own
    // thickness of 14 makes 194.
    trace->size = {Spacing * (kColumns - 1) + 14.0f, 14.0f};
    trace->fillMethod = engine::Image::FillMethod::Horizontal;
    line.SetLocalPosition({0.0f, 90.0f - Spacing * TracedRow, 0.0f});
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            engine::SceneObject& piece =
                World().CreateObject("Piece" + std::to_string(r * kColumns + c), stage);
            auto& image = piece.AddComponent<engine::Image>();
            image.size = {PieceSize, PieceSize};
            // Stored row by row, so piece (r, c) sits at r * kColumns + c, the index showFrame
            // uses.
            pieces.push_back(&image);
        }
    }
}

void UIRewardVideo::showTexts() {
    UseScreenTexts(World());
    engine::SceneObject& root = Object();
    SetScreenLabel(root.FindChild("Tagline"), ScreenText("Video_Tagline"));
    SetScreenLabel(
        root.FindChild("Reward"),
        FillIn(ScreenText("Video_Reward"), {UiNumber(UIGameOverController::RewardVideoCoins)}));
    SetScreenLabel(root.FindChild("Close/Label"), ScreenText("Video_Skip"));
}

void UIRewardVideo::Update() {
    if (over) {
        return;
    }
    elapsed += World().DeltaTime();
    if (World().BackKeyDown()) {
        // Recorded before the attempt to close, so the key counts as the film's even in the first
        // five seconds, when TapClose ignores it. Closing is tried before the time check, so a key
        // on the last frame reports Closed, not Finished.
        backKeyFrame = World().FrameCount();
        TapClose();
        if (over) {
            return;
        }
    }
    if (elapsed >= kSeconds) {
        end(VideoEnd::Finished);
        return;
    }
    showFrame();
}

void UIRewardVideo::showFrame() {
    const auto segment =
        std::min(static_cast<std::size_t>(elapsed / SegmentSeconds), std::size_t{2});
    const Look& look = looks[(firstLook + segment) % looks.size()];
    const Look& previous = looks[(firstLook + segment + looks.size() - 1) % looks.size()];
    const float t = elapsed - SegmentSeconds * static_cast<float>(segment);
    // The last part of a theme fades away before the next one comes in.
    const float fade = segment < 2 ? 1.0f - clamp01((t - (SegmentSeconds - 0.4f)) / 0.4f) : 1.0f;

    if (backdrop != nullptr) {
        backdrop->color =
            segment == 0 ? look.backdrop
                         : engine::Color::Lerp(previous.backdrop, look.backdrop, clamp01(t / 0.4f));
    }
    if (title != nullptr) {
        title->color = look.text;
    }
    if (countdown != nullptr) {
        if (SecondsLeft() != shownSeconds) {
            shownSeconds = SecondsLeft();
            SetScreenLabel(&countdown->Object(),
                           FillIn(ScreenText("Video_Countdown"), {std::to_string(shownSeconds)}));
        }
        countdown->color = look.text;
    }
    // Every text of the film takes the theme's text colour.
    for (const char* path : {"Tagline", "Reward", "Close/Label"}) {
        if (engine::SceneObject* text = Object().FindChild(path)) {
            if (auto* label = text->GetComponent<engine::Label>()) {
                label->color = look.text;
            }
        }
    }
    // The corner buttons take the theme's text colour, so they read on every backdrop.
    for (engine::Image* corner : corners) {
        corner->color = withAlpha(look.text, 0.2f);
    }
    if (cross != nullptr) {
        cross->color = look.text;
    }
    if (progress != nullptr) {
        progress->fillAmount = clamp01(elapsed / kSeconds);
    }
    if (closeButton != nullptr) {
        closeButton->SetActive(CanClose());
    }

    // A row of one colour is traced from 2 s to 3 s, bursts, and a new row drops into its place.
    const engine::Color traced = look.pieces[TracedRow];
    if (trace != nullptr) {
        trace->fillAmount = clamp01((t - 2.0f) / 1.0f);
        trace->color =
            withAlpha(traced, t < 3.0f ? 0.85f : 0.85f * (1.0f - clamp01((t - 3.0f) / 0.3f)));
    }
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            engine::Image* image = pieces[static_cast<std::size_t>(r * kColumns + c)];
            const float delay = 0.06f * static_cast<float>((kRows - 1 - r) * kColumns + c);
            float drop = easeOut(t, delay, 0.45f);
            float scale = 1.0f;
            float alpha = fade;
            if (r == TracedRow && t >= 3.0f) {
                const float burst = clamp01((t - 3.0f) / 0.4f);
                const float again = easeOut(t, 3.5f + 0.06f * static_cast<float>(c), 0.45f);
                scale = t < 3.5f ? 1.0f + 0.7f * burst : 1.0f;
                alpha = t < 3.5f ? fade * (1.0f - burst) : fade * std::min(1.0f, again * 2.0f);
                drop = t < 3.5f ? 1.0f : again;
            }
            // One bob for the whole board, so every row stays in line.
            const float bob = std::sin(elapsed * 3.0f) * 3.0f * drop;
            const float x = -Spacing * 1.5f + Spacing * static_cast<float>(c);
            const float y = 90.0f - Spacing * static_cast<float>(r);
            // A short drop that fades in, so a falling piece never crosses the texts above.
            alpha *= drop;
            image->Object().SetLocalPosition({x, y + (1.0f - drop) * 60.0f + bob, 0.0f});
            image->Object().SetLocalScale({scale, scale, 1.0f});
            image->sprite = look.shape;
            image->color = withAlpha(look.pieces[static_cast<std::size_t>(r)], alpha);
        }
    }
}

void UIRewardVideo::OnDestroy() {
    backKeyFrame = -1;
}

void UIRewardVideo::TapClose() {
    if (over || !CanClose()) {
        return;
    }
    end(VideoEnd::Closed);
}

void UIRewardVideo::end(VideoEnd how) {
    // Set before anything else, so a TapClose or Update that still arrives is ignored and the
    // callback is not told twice.
    over = true;
    Object().Destroy();
    // Taken out first: whoever hears the end may start another film.
    std::function<void(VideoEnd)> tell = std::move(ended);
    ended = nullptr;
    if (tell) {
        tell(how);
    }
}

} // namespace zt
