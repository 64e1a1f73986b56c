#include "engine/render/FrameRecord.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace zt::engine {
namespace {

enum class Op : std::uint8_t {
    Size,
    Clear,
    Polygon,
    Circle,
    Sprite,
    Line,
    Text,
    Clip,
    NoClip,
    Apply,
    Release
};

void putBytes(std::vector<std::byte>& out, const void* bytes, std::size_t size) {
    const std::size_t at = out.size();
    out.resize(at + size);
    if (size > 0) {
        std::memcpy(out.data() + at, bytes, size);
    }
}

template <typename T> void put(std::vector<std::byte>& out, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    putBytes(out, &value, sizeof(T));
}

template <typename T> void putSpan(std::vector<std::byte>& out, std::span<const T> items) {
    static_assert(std::is_trivially_copyable_v<T>);
    put(out, static_cast<std::uint32_t>(items.size()));
    putBytes(out, items.data(), items.size_bytes());
}

void putText(std::vector<std::byte>& out, std::string_view text) {
    putSpan(out, std::span<const char>(text.data(), text.size()));
}

// Reads back what put wrote, in the same order.
class Reader {
public:
    explicit Reader(const std::vector<std::byte>& in) : in_(in) {}
    bool Done() const { return at_ >= in_.size(); }
    template <typename T> T Get() {
        T value{};
        std::memcpy(&value, in_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    template <typename T> void GetSpan(std::vector<T>& items) {
        items.resize(Get<std::uint32_t>());
        if (!items.empty()) {
            std::memcpy(items.data(), in_.data() + at_, items.size() * sizeof(T));
        }
        at_ += items.size() * sizeof(T);
    }
    void GetText(std::string& text) {
        text.resize(Get<std::uint32_t>());
        if (!text.empty()) {
            std::memcpy(text.data(), in_.data() + at_, text.size());
        }
        at_ += text.size();
    }

private:
    const std::vector<std::byte>& in_;
    std::size_t at_ = 0;
};

} // namespace

void FrameRecord::Begin(Renderer& target) {
    target_ = &target;
    calls_.clear();
    live_ = false;
    put(calls_, Op::Size);
    put(calls_, target.Width());
    put(calls_, target.Height());
}

bool FrameRecord::End() {
    if (live_) {
        shown_.clear();
        return true;
    }
    if (!shown_.empty() && calls_ == shown_) {
        return false;
    }
    replay();
    shown_.swap(calls_);
    return true;
}

void FrameRecord::Clear(Color color) {
    if (live_) {
        target_->Clear(color);
        return;
    }
    put(calls_, Op::Clear);
    put(calls_, color);
}

void FrameRecord::FillPolygon(std::span<const Vec2> corners, Color color) {
    if (live_) {
        target_->FillPolygon(corners, color);
        return;
    }
    put(calls_, Op::Polygon);
    putSpan(calls_, corners);
    put(calls_, color);
}

void FrameRecord::FillCircle(Vec2 center, float radius, Color color) {
    if (live_) {
        target_->FillCircle(center, radius, color);
        return;
    }
    put(calls_, Op::Circle);
    put(calls_, center);
    put(calls_, radius);
    put(calls_, color);
}

void FrameRecord::DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                             BlendMode blend) {
    if (live_) {
        target_->DrawSprite(sprite, triangles, blend);
        return;
    }
    put(calls_, Op::Sprite);
    putText(calls_, sprite);
    putSpan(calls_, triangles);
    put(calls_, blend);
}

void FrameRecord::DrawLineStrip(std::span<const LinePoint> points) {
    if (live_) {
        target_->DrawLineStrip(points);
        return;
    }
    put(calls_, Op::Line);
    putSpan(calls_, points);
}

void FrameRecord::DrawText(const TextBlock& block) {
    if (live_) {
        target_->DrawText(block);
        return;
    }
    put(calls_, Op::Text);
    putText(calls_, block.text);
    putText(calls_, block.font.family);
    putText(calls_, block.font.style);
    put(calls_, block.font.direction);
    putText(calls_, block.font.script);
    put(calls_, block.pixelSize);
    put(calls_, block.color);
    put(calls_, block.center);
    put(calls_, block.boxSize);
    put(calls_, block.align);
}

void FrameRecord::SetClip(const PixelRect* clip) {
    if (live_) {
        target_->SetClip(clip);
        return;
    }
    if (clip == nullptr) {
        put(calls_, Op::NoClip);
        return;
    }
    put(calls_, Op::Clip);
    put(calls_, *clip);
}

void FrameRecord::ApplyEffect(ImageEffect effect) {
    if (live_) {
        target_->ApplyEffect(effect);
        return;
    }
    put(calls_, Op::Apply);
    put(calls_, effect);
}

void FrameRecord::ReleaseEffect(ImageEffect effect) {
    if (live_) {
        target_->ReleaseEffect(effect);
        return;
    }
    put(calls_, Op::Release);
    put(calls_, effect);
}

bool FrameRecord::RepeatBlur() {
    goLive();
    return target_->RepeatBlur();
}

PixelImage FrameRecord::ReadPixels(const PixelRect& area) {
    goLive();
    return target_->ReadPixels(area);
}

void FrameRecord::goLive() {
    if (!live_) {
        replay();
        live_ = true;
    }
}

void FrameRecord::replay() {
    Reader in(calls_);
    Renderer& out = *target_;
    while (!in.Done()) {
        switch (in.Get<Op>()) {
        case Op::Size:
            in.Get<int>();
            in.Get<int>();
            break;
        case Op::Clear:
            out.Clear(in.Get<Color>());
            break;
        case Op::Polygon: {
            in.GetSpan(corners_);
            out.FillPolygon(corners_, in.Get<Color>());
            break;
        }
        case Op::Circle: {
            const auto center = in.Get<Vec2>();
            const auto radius = in.Get<float>();
            out.FillCircle(center, radius, in.Get<Color>());
            break;
        }
        case Op::Sprite: {
            in.GetText(sprite_);
            in.GetSpan(vertices_);
            out.DrawSprite(sprite_, vertices_, in.Get<BlendMode>());
            break;
        }
        case Op::Line:
            in.GetSpan(points_);
            out.DrawLineStrip(points_);
            break;
        case Op::Text: {
            TextBlock block;
            in.GetText(text_);
            block.text = text_;
            in.GetText(font_.family);
            in.GetText(font_.style);
            font_.direction = in.Get<Font::Direction>();
            in.GetText(font_.script);
            block.font = font_;
            block.pixelSize = in.Get<float>();
            block.color = in.Get<Color>();
            block.center = in.Get<Vec2>();
            block.boxSize = in.Get<Vec2>();
            block.align = in.Get<TextAlign>();
            out.DrawText(block);
            break;
        }
        case Op::Clip: {
            const auto clip = in.Get<PixelRect>();
            out.SetClip(&clip);
            break;
        }
        case Op::NoClip:
            out.SetClip(nullptr);
            break;
        case Op::Apply:
            out.ApplyEffect(in.Get<ImageEffect>());
            break;
        case Op::Release:
            out.ReleaseEffect(in.Get<ImageEffect>());
            break;
        }
    }
}

} // namespace zt::engine
