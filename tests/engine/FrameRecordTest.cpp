#include "engine/render/FrameRecord.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

// Writes each call it receives as a line, with every argument, so that a replay can be compared
// with the calls made directly.
class Journal final : public Renderer {
public:
    int Width() const override { return width; }
    int Height() const override { return 200; }
    void Clear(Color c) override { add("clear " + color(c)); }
    void FillPolygon(std::span<const Vec2> corners, Color c) override {
        std::string line = "polygon";
        for (Vec2 p : corners) {
            line += " " + point(p);
        }
        add(line + " " + color(c));
    }
    void FillCircle(Vec2 center, float radius, Color c) override {
        add("circle " + point(center) + " " + std::to_string(radius) + " " + color(c));
    }
    void DrawSprite(std::string_view sprite, std::span<const MeshVertex> triangles,
                    BlendMode blend) override {
        std::string line = "sprite " + std::string(sprite);
        for (const MeshVertex& v : triangles) {
            line += " " + point(v.position) + color(v.color) + point(v.uv);
        }
        add(line + (blend == BlendMode::Add ? " add" : " alpha"));
    }
    void DrawLineStrip(std::span<const LinePoint> points) override {
        std::string line = "line";
        for (const LinePoint& p : points) {
            line += " " + point(p.position) + std::to_string(p.width) + color(p.color);
        }
        add(line);
    }
    void DrawText(const TextBlock& b) override {
        add("text " + std::string(b.text) + " " + b.font.family + " " + b.font.style + " " +
            b.font.script + std::to_string(static_cast<int>(b.font.direction)) +
            std::to_string(b.pixelSize) + color(b.color) + point(b.center) + point(b.boxSize) +
            std::to_string(static_cast<int>(b.align)));
    }
    Vec2 MeasureText(const TextBlock& block) override {
        return {static_cast<float>(block.text.size()), 1.0f};
    }
    void SetClip(const PixelRect* clip) override {
        add(clip ? "clip " + std::to_string(clip->x) + "," + std::to_string(clip->width)
                 : "no clip");
    }
    void ApplyEffect(ImageEffect e) override { add("apply " + std::to_string(int(e))); }
    void ReleaseEffect(ImageEffect e) override { add("release " + std::to_string(int(e))); }
    bool RepeatBlur() override {
        add("repeat blur");
        return true;
    }
    PixelImage ReadPixels(const PixelRect&) override {
        add("read");
        return {};
    }

    std::vector<std::string> calls;
    int width = 100;

private:
    void add(std::string line) { calls.push_back(std::move(line)); }
    static std::string point(Vec2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string color(Color c) {
        return "(" + std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b) +
               std::to_string(c.a) + ")";
    }
};

// One of every drawing call; `shift` moves the circle.
void drawScene(Renderer& out, float shift = 0.0f) {
    out.Clear({0.1f, 0.2f, 0.3f, 1});
    const Vec2 corners[] = {{1, 2}, {3, 4}, {5, 1}};
    out.FillPolygon(corners, {1, 0, 0, 1});
    out.FillCircle({10 + shift, 20}, 5, {0, 1, 0, 0.5f});
    const MeshVertex triangle[] = {{{0, 0}, {1, 1, 1, 1}, {0, 0}},
                                   {{9, 0}, {1, 0, 1, 1}, {1, 0}},
                                   {{0, 9}, {1, 1, 0, 1}, {0, 1}}};
    out.DrawSprite("Dot", triangle, BlendMode::Add);
    const LinePoint line[] = {{{0, 0}, 2, {1, 1, 1, 1}}, {{5, 5}, 3, {0, 0, 0, 1}}};
    out.DrawLineStrip(line);
    const PixelRect clip{4, 5, 6, 7};
    out.SetClip(&clip);
    TextBlock text;
    text.text = "مرحبا 12";
    text.font.family = "Noto Sans Arabic";
    text.font.direction = Font::Direction::RightToLeft;
    text.font.script = "Arab";
    text.pixelSize = 18;
    text.align = TextAlign::Right;
    out.DrawText(text);
    out.SetClip(nullptr);
    out.ApplyEffect(ImageEffect::Glow);
    out.ReleaseEffect(ImageEffect::Blur);
}

TEST(FrameRecord, ReplaysANewPictureCallForCallAndSkipsTheSameOneAfter) {
    Journal direct;
    drawScene(direct);

    Journal window;
    FrameRecord record;
    record.Begin(window);
    drawScene(record);
    EXPECT_TRUE(window.calls.empty()) << "nothing reaches the window before the frame ends";
    EXPECT_TRUE(record.End());
    EXPECT_EQ(window.calls, direct.calls);

    window.calls.clear();
    record.Begin(window);
    drawScene(record);
    EXPECT_FALSE(record.End()) << "the same picture again";
    EXPECT_TRUE(window.calls.empty());

    struct Case {
        const char* what;
        float shift;
        int width;
    } cases[] = {{"a call's argument changed", 0.5f, 100}, {"the window's size changed", 0, 120}};
    for (const Case& c : cases) {
        window.width = c.width;
        record.Begin(window);
        drawScene(record, c.shift);
        EXPECT_TRUE(record.End()) << c.what;
        EXPECT_FALSE(window.calls.empty()) << c.what;
        window.calls.clear();
    }

    record.Forget();
    record.Begin(window);
    drawScene(record, 0.5f);
    EXPECT_TRUE(record.End()) << "a forgotten picture is drawn again";
}

// A call whose answer the window holds sends the frame to the window from there on: the part
// recorded before it first, in order. That frame and the next are new pictures whatever they
// draw, since the window's picture is no longer the record alone.
TEST(FrameRecord, AReadBackOrARepeatedBlurSendsTheFrameStraightToTheWindow) {
    for (bool read : {true, false}) {
        Journal window;
        FrameRecord record;
        record.Begin(window);
        record.Clear({0, 0, 0, 1});
        if (read) {
            record.ReadPixels({0, 0, 4, 4});
        } else {
            EXPECT_TRUE(record.RepeatBlur()) << "the window's own answer";
        }
        record.FillCircle({1, 1}, 1, {1, 1, 1, 1});
        ASSERT_EQ(window.calls.size(), 3u);
        EXPECT_EQ(window.calls[0].rfind("clear", 0), 0u);
        EXPECT_EQ(window.calls[1], read ? "read" : "repeat blur");
        EXPECT_EQ(window.calls[2].rfind("circle", 0), 0u);
        EXPECT_TRUE(record.End());
        EXPECT_EQ(window.calls.size(), 3u) << "not drawn twice";

        for (int frame = 0; frame < 2; ++frame) {
            window.calls.clear();
            record.Begin(window);
            record.Clear({0, 0, 0, 1});
            EXPECT_EQ(record.End(), frame == 0) << "the frame after is drawn, then skipped";
        }
    }
}

} // namespace
} // namespace zt::engine
