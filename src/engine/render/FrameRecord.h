#pragma once

// A frame's drawing kept as a record, so that a window shows it only when it is a new picture
// (engine/StillFrames.h has the rule). Drawn into like any Renderer; End compares the record
// with the one shown last and, when it differs, replays it on the window's renderer, call for
// call in the same order. Sizes and text measures are the target's own.
//
// Calls whose answer depends on what the target holds (a read-back, a repeated blur) cannot
// wait for the end: the record is replayed up to there, the rest of the frame goes straight to
// the target, and the frame counts as new, as does the one after it (the target's picture is no
// longer the record alone).

#include "engine/render/Renderer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zt::engine {

class FrameRecord final : public Renderer {
public:
    // Starts recording a frame for the target, which has begun its own frame.
    void Begin(Renderer& target);
    // Ends the frame: false when it is the picture shown last (nothing reached the target);
    // true when it was replayed on the target, which then shows it.
    bool End();
    // The next frame is new whatever it draws (the window lost what it showed).
    void Forget() { shown_.clear(); }

    int Width() const override { return target_->Width(); }
    int Height() const override { return target_->Height(); }
    void Clear(Color color) override;
    void FillPolygon(std::span<const Vec2> corners, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                    BlendMode blend) override;
    void DrawLineStrip(std::span<const LinePoint> points) override;
    void DrawText(const TextBlock& block) override;
    Vec2 MeasureText(const TextBlock& block) override { return target_->MeasureText(block); }
    void SetClip(const PixelRect* clip) override;
    void ApplyEffect(ImageEffect effect) override;
    void ReleaseEffect(ImageEffect effect) override;
    bool RepeatBlur() override;
    PixelImage ReadPixels(const PixelRect& area) override;

private:
    // Replays what was recorded and sends the rest of the frame straight to the target.
    void goLive();
    void replay();

    Renderer* target_ = nullptr;
    std::vector<std::byte> calls_;
    std::vector<std::byte> shown_; // the last frame shown whole, empty when none stands
    bool live_ = false;
    // Scratch for the replay, kept so that its room is reused.
    std::vector<Vec2> corners_;
    std::vector<MeshVertex> vertices_;
    std::vector<LinePoint> points_;
    std::string text_;
    std::string sprite_;
    Font font_;
};

} // namespace zt::engine
