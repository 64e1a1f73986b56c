#include "presentation/ColorTable.h"

#include "engine/Properties.h"
#include "engine/World.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace zt {

namespace {

constexpr std::string_view kWho = "ColorTable";

// Plain colours until the template says otherwise, so a table without a template still tells
// the four colours apart.
constexpr std::array<engine::Color, ColorInfo::ColorCount> kFallback{{
    {0.93f, 0.26f, 0.33f, 1.0f},
    {0.22f, 0.55f, 0.95f, 1.0f},
    {0.98f, 0.80f, 0.18f, 1.0f},
    {0.30f, 0.80f, 0.40f, 1.0f},
}};

// Accepts two forms: an object with an optional "color" and "emission", or a bare colour. A part
// that isn't given keeps the value already in out, so {"emission": ...} alone leaves the colour as
// it was.
bool parseMaterial(const nlohmann::ordered_json& value, engine::Material& out) {
    if (value.is_object()) {
        bool ok = true;
        if (value.contains("color")) {
            ok = engine::ParseColor(value["color"], out.color) && ok;
        }
        if (value.contains("emission")) {
            // ParseColor stands before ok on purpose: with the order reversed, a bad "color" would
            // short-circuit the test and the emission would never be read.
            ok = engine::ParseColor(value["emission"], out.emission) && ok;
        }
        return ok;
    }
    return engine::ParseColor(value, out.color);
}

// Reads a list of exactly four entries; a malformed entry keeps its old value.
template <typename T, typename Parse>
void readFour(const nlohmann::ordered_json& properties, std::string_view key,
              std::array<T, ColorInfo::ColorCount>& out, Parse parse) {
    // A missing key is normal and passes silently. A list of the wrong length is logged and
    // dropped whole, since there is no telling which colour an entry was meant for, while one bad
    // entry in a list of four leaves the other three in effect.
    const auto it = properties.find(key);
    if (it == properties.end()) {
        return;
    }
    if (!it->is_array() || it->size() != ColorInfo::ColorCount) {
        platform::Log(std::string(kWho) + ": \"" + std::string(key) +
                      "\" needs a list of 4 entries");
        return;
    }
    for (std::size_t i = 0; i < ColorInfo::ColorCount; ++i) {
        if (!parse((*it)[i], out[i])) {
            platform::Log(std::string(kWho) + ": entry " + std::to_string(i) + " of \"" +
                          std::string(key) + "\" is malformed");
        }
    }
}

bool parseString(const nlohmann::ordered_json& value, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool parseSharedMaterial(const nlohmann::ordered_json& value, engine::MaterialRef& out) {
    // Each table holds its own materials: a theme's material never leaks into another scene.
    engine::Material material = out ? *out : engine::Material{};
    const bool ok = parseMaterial(value, material);
    // Replaces the pointer instead of writing through it, so a MaterialRef copied out before
    // Configure still refers to the old material. The copy is stored even when parsing failed: an
    // object with a good "color" and a bad "emission" is logged as malformed, yet its colour is
    // used.
    out = std::make_shared<engine::Material>(material);
    return ok;
}

} // namespace

ColorTable::ColorTable() {
    for (std::size_t i = 0; i < ColorCount; ++i) {
        elementsNormal[i] = engine::MakeMaterial(kFallback[i]);
        elementsSelected[i] = engine::MakeMaterial(kFallback[i], {0.3f, 0.3f, 0.3f, 1.0f});
        lights[i] = kFallback[i];
        lines[i] = kFallback[i];
        sliders[i] = kFallback[i];
        itemLine[i] = kFallback[i];
        signs[i] = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // The order must match kFallback: red, blue, yellow, green for entries 0 to 3.
    signSprite = {"SignRed", "SignBlue", "SignYellow", "SignGreen"};
    // A separate copy, so a template that sets only "signSprite" leaves the slider signs at these
    // names.
    signSliderSprite = signSprite;
}

void ColorTable::Configure(const nlohmann::ordered_json& properties) {
    readFour(properties, "elementsNormal", elementsNormal, parseSharedMaterial);
    readFour(properties, "elementsSelected", elementsSelected, parseSharedMaterial);
    readFour(properties, "lights", lights, engine::ParseColor);
    readFour(properties, "lines", lines, engine::ParseColor);
    readFour(properties, "sliders", sliders, engine::ParseColor);
    readFour(properties, "itemLine", itemLine, engine::ParseColor);
    readFour(properties, "signs", signs, engine::ParseColor);
    readFour(properties, "signSprite", signSprite, parseString);
    readFour(properties, "signSliderSprite", signSliderSprite, parseString);
    if (const auto it = properties.find("font"); it != properties.end()) {
        std::vector<engine::Color> colors;
        if (it->is_array()) {
            for (const auto& entry : *it) {
                engine::Color c;
                if (engine::ParseColor(entry, c)) {
                    // Unlike the lists of four, this one may have any length, and bad entries are
                    // skipped without a log line: one bad entry among three leaves two colours,
                    // moved up to close the gap.
                    colors.push_back(c);
                }
            }
        }
        if (colors.empty()) {
            platform::Log(std::string(kWho) + ": \"font\" needs a list of colours");
        } else {
            font = colors;
        }
    }
}

// Turns a plain number into a colour type, with Red for anything out of range: both -1 and 4 come
// back as Red.
ColorInfo::ColorType ColorTable::toColor(int colorType) {
    if (colorType < 0 || colorType >= ColorCount) {
        return ColorType::Red;
    }
    return static_cast<ColorType>(colorType);
}

// An enum variable can hold a number that has no named colour, so the range is checked here as
// well; such a value reads entry 0.
int ColorTable::index(ColorType colorType) {
    const int i = static_cast<int>(colorType);
    return i >= 0 && i < ColorCount ? i : 0;
}

const engine::MaterialRef& ColorTable::GetElementNormal(ColorType c) const {
    return elementsNormal[index(c)];
}
const engine::MaterialRef& ColorTable::GetElementSelected(ColorType c) const {
    return elementsSelected[index(c)];
}
engine::Color ColorTable::GetLine(ColorType c) const {
    return lines[index(c)];
}
engine::Color ColorTable::GetSlider(ColorType c) const {
    return sliders[index(c)];
}
engine::Color ColorTable::GetItemLine(ColorType c) const {
    return itemLine[index(c)];
}
engine::Color ColorTable::GetSign(ColorType c) const {
    return signs[index(c)];
}
const std::string& ColorTable::GetSignSprite(ColorType c) const {
    return signSprite[index(c)];
}
const std::string& ColorTable::GetSignSliderSprite(ColorType c) const {
    return signSliderSprite[index(c)];
}

// The result may be null when the world has no table, so check it before use, as
// CircleSliderController::SetColor does.
ColorTable* ColorTable::Find(const engine::World& world) {
    return world.FindComponent<ColorTable>();
}

} // namespace zt
