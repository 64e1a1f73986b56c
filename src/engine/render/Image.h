#pragma once

// A sprite drawn as a rectangle of `size` local units on its object's x-y plane: an interface
// image on a canvas (sizes in layout units) or a sprite in the world (SpriteRenderer, sizes in
// world units). It is tinted by `color` (alpha fades it) and can show only part of itself, the
// way goal rings and bars fill:
// - Horizontal: from the left edge (origin 0) or the right edge (origin 1);
// - Vertical: from the bottom (origin 0) or the top (origin 1);
// - Radial360: a sweep around the centre starting at the bottom (origin 0), right (1), top (2) or
//   left (3), clockwise or not.
// fillAmount 1 shows it all, 0 nothing.
//
// With a corner radius (in local units) the image is drawn nine-sliced (NineSlice.h): its
// corners keep that size at any width and height, and a straight fill shrinks the rounded
// shape rather than cutting it. "RoundedRect" is always drawn so, with DefaultCornerRadius
// unless the template names another radius.

#include "engine/render/Drawable.h"

#include <string>
#include <vector>

namespace zt::engine {

class Image : public Drawable {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite = "Square"; // a SpriteArt name
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    BlendMode blend = BlendMode::Alpha;
    // Below 0: the sprite's own (DefaultCornerRadius for "RoundedRect", else not sliced).
    float cornerRadius = -1.0f;

    static constexpr float DefaultCornerRadius = 10.0f;

    // The radius the image is drawn with; 0 when it is stretched whole.
    float EffectiveCornerRadius() const;

    void Draw(Renderer& renderer, const DrawSpace& space) override;
    // "sprite", "color", "size", "pivot", "fillMethod" ("None", "Horizontal", "Vertical",
    // "Radial360"), "fillOrigin", "fillClockwise", "fillAmount", "additive", "sortingOrder",
    // "cornerRadius".
    void Configure(const nlohmann::ordered_json& properties) override;
};

// The same component under the name the world's sprites go by; its default size is one unit.
class SpriteRenderer : public Image {
public:
    SpriteRenderer() { size = {1.0f, 1.0f}; }
};

// The part of the unit square (u to the right, v upward, both 0..1) that a fill shows, as a
// polygon to be drawn as a fan from its first point: a rectangle for the straight fills, the
// centre followed by the swept edge for the radial one. Empty when nothing shows.
std::vector<Vec2> FillOutline(Image::FillMethod method, int origin, bool clockwise, float amount);

} // namespace zt::engine
