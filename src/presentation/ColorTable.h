#pragma once

// The theme's per-colour looks, one table per game scene, made from the theme's colour-manager
// template: the materials of plain and traced pieces, the colours of lines, goal sliders and
// colour-blind signs, and the sign shapes of pieces and sliders. Every list is indexed by
// ColorInfo::ColorType; an index outside the four colours reads the Red entry, the same rule
// GetColorType follows for unknown element types.
//
// Template properties (each list has four entries unless said otherwise; colours in the forms of
// engine/Properties.h, a material either as a colour or as {"color": ..., "emission": ...}):
//     "elementsNormal", "elementsSelected"         materials
//     "lights", "lines", "sliders", "itemLine", "signs"   colours
//     "font"                                       colours (entry 0 is used)
//     "signSprite", "signSliderSprite"             sprite names (default: the four sign sprites)

#include "board/ColorInfo.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

#include <array>
#include <string>
#include <vector>

namespace zt::engine {
class World;
}

namespace zt {

class ColorTable : public engine::Component, public ColorInfo {
public:
    ColorTable();

    const engine::MaterialRef& GetElementNormal(ColorType colorType) const;
    const engine::MaterialRef& GetElementSelected(ColorType colorType) const;
    engine::Color GetLine(ColorType colorType) const;
    engine::Color GetSlider(ColorType colorType) const;
    engine::Color GetItemLine(ColorType colorType) const;
    engine::Color GetSign(ColorType colorType) const;
    const std::string& GetSignSprite(ColorType colorType) const;
    const std::string& GetSignSliderSprite(ColorType colorType) const;

    // The same readers by the colour's stored number.
    const engine::MaterialRef& GetElementNormal(int colorType) const {
        return GetElementNormal(toColor(colorType));
    }
    engine::Color GetSlider(int colorType) const { return GetSlider(toColor(colorType)); }
    const std::string& GetSignSliderSprite(int colorType) const {
        return GetSignSliderSprite(toColor(colorType));
    }

    // The colour table of the running scenes, or nullptr.
    static ColorTable* Find(const engine::World& world);

    void Configure(const nlohmann::ordered_json& properties) override;

private:
    static ColorType toColor(int colorType);
    static int index(ColorType colorType);

    std::array<engine::MaterialRef, ColorCount> elementsNormal;
    std::array<engine::MaterialRef, ColorCount> elementsSelected;
    std::array<engine::Color, ColorCount> lights{};
    std::array<engine::Color, ColorCount> lines{};
    std::array<engine::Color, ColorCount> sliders{};
    std::vector<engine::Color> font{engine::Color{}};
    std::array<engine::Color, ColorCount> itemLine{};
    std::array<engine::Color, ColorCount> signs{};
    std::array<std::string, ColorCount> signSprite;
    std::array<std::string, ColorCount> signSliderSprite;
};

} // namespace zt
