#include "engine/render/Label.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"

#include <algorithm>

namespace zt::engine {

TextBlock Label::BlockIn(const DrawSpace& space) const {
    const Vec3 center = Object().WorldPosition();
    const Vec3 scale = Object().WorldScale();
    const float ppu = space.PixelsPerUnit(center);
    TextBlock block;
    block.text = text_;
    block.font = font;
    block.pixelSize = fontSize * scale.y * ppu;
    block.color = color;
    // A position that does not project falls back to (0, 0) here; Draw checks the projection first
    // and so never draws such a block.
    block.center = space.ToPixels(center).value_or(Vec2{});
    block.boxSize = {size.x * scale.x * ppu, size.y * scale.y * ppu};
    block.align = align;
    return block;
}

TextBlock Label::BlockFor(Renderer& renderer, const DrawSpace& space) const {
    TextBlock block = BlockIn(space);
    if (!bestFit || block.pixelSize < 1.0f) {
        return block;
    }
    // The larger of two fits: the text on one line, or broken into lines within the box.
    auto fitOf = [&](Vec2 measured) {
        float fit = 1.0f;
        if (measured.x > block.boxSize.x && measured.x > 0.0f) {
            fit = std::min(fit, block.boxSize.x / measured.x);
        }
        if (measured.y > block.boxSize.y && measured.y > 0.0f) {
            fit = std::min(fit, block.boxSize.y / measured.y);
        }
        return fit;
    };
    TextBlock single = block;
    single.boxSize.x = 1e5f;
    if (oneLine) {
        block.pixelSize *= fitOf(renderer.MeasureText(single));
        if (align == TextAlign::Center) {
            block.boxSize.x = single.boxSize.x;
        }
        return block;
    }
    const float wrapped = fitOf(renderer.MeasureText(block));
    if (wrapped >= 1.0f) {
        return block;
    }
    block.pixelSize *= std::max(wrapped, fitOf(renderer.MeasureText(single)));
    return block;
}

void Label::Draw(Renderer& renderer, const DrawSpace& space) {
    if (text_.empty() || color.a <= 0.0f || !space.ToPixels(Object().WorldPosition())) {
        return;
    }
    const TextBlock block = BlockFor(renderer, space);
    if (block.pixelSize >= 1.0f) {
        renderer.DrawText(block);
    }
}

void Label::Configure(const nlohmann::ordered_json& properties) {
    ReadString(properties, "text", text_, "Label");
    std::string fontName;
    if (ReadString(properties, "font", fontName, "Label")) {
        if (const auto loaded = LoadFont(fontName)) {
            font = *loaded;
        }
    }
    ReadFloat(properties, "fontSize", fontSize, "Label");
    ReadColor(properties, "color", color, "Label");
    ReadVec2(properties, "size", size, "Label");
    std::string alignment;
    if (ReadString(properties, "align", alignment, "Label")) {
        if (alignment == "Left") {
            align = TextAlign::Left;
        } else if (alignment == "Right") {
            align = TextAlign::Right;
        } else if (alignment == "Center") {
            align = TextAlign::Center;
        } else {
            platform::Log("Label: align '" + alignment + "' is not Left, Center or Right");
        }
    }
    ReadBool(properties, "bestFit", bestFit, "Label");
    ReadBool(properties, "oneLine", oneLine, "Label");
    ReadInt(properties, "sortingOrder", sortingOrder, "Label");
}

} // namespace zt::engine
