#pragma once

// Text in a box of `size` local units centred on its object, in `fontSize` local units (layout
// units on a canvas; for a label placed straight in the world, give the object a small scale,
// such as 0.02, so that a font size of 13 reads at the size of a piece). Lines break at "\n"
// and where a line would leave the box. The font can change at any time (a language change):
// every label draws with the font it holds at that frame.

#include "engine/render/Drawable.h"
#include "engine/render/Font.h"

#include <string>

namespace zt::engine {

class Label : public Drawable {
public:
    Font font;
    float fontSize = 24.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec2 size{200.0f, 50.0f};
    TextAlign align = TextAlign::Center;
    // A text too big for its box (a long translation) is drawn smaller until it fits.
    bool bestFit = false;
    // With best fit, the text stays on one line (a single word is never broken inside); a
    // centred one-line text is drawn free of the box's width, which bounded it through the fit.
    bool oneLine = false;

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    void SetFont(const Font& newFont) { font = newFont; }

    void Draw(Renderer& renderer, const DrawSpace& space) override;
    // The block as it would be drawn through space now (for tests and layout).
    TextBlock BlockIn(const DrawSpace& space) const;
    // The same after best fit, which measures the text with the renderer.
    TextBlock BlockFor(Renderer& renderer, const DrawSpace& space) const;

    // "text", "font" (a font resource name, see LoadFont), "fontSize", "color", "size",
    // "align" ("Left", "Center", "Right"), "bestFit", "oneLine", "sortingOrder".
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    std::string text_;
};

} // namespace zt::engine
