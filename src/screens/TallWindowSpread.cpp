#include "screens/TallWindowSpread.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace zt {
namespace {

constexpr float BaseHeight = 568.0f;

// A part's placing as laid out, and the factor it stands spread by now.
class SpreadPart : public engine::Component {
public:
    float baseY = 0.0f;
    float baseHeight = 0.0f;
    float applied = 1.0f;
};

bool grows(const engine::Image& image) {
    return image.sprite == "RoundedRect";
}

void spread(engine::SceneObject& object, float factor) {
    for (engine::SceneObject* child : object.Children()) {
        auto* part = child->GetComponent<SpreadPart>();
        auto* image = child->GetComponent<engine::Image>();
        if (part == nullptr) {
            part = &child->AddComponent<SpreadPart>();
            part->baseY = child->LocalPosition().y;
            part->baseHeight = image != nullptr ? image->size.y : 0.0f;
        }
        if (part->applied != factor) {
            part->applied = factor;
            engine::Vec3 at = child->LocalPosition();
            at.y = part->baseY * factor;
            child->SetLocalPosition(at);
            // A veil of the whole screen is already taller than any screen.
            if (image != nullptr && grows(*image) && part->baseHeight < BaseHeight) {
                image->size.y = part->baseHeight * factor;
            }
        }
        spread(*child, factor);
    }
}

} // namespace

float TallWindowSpread::Spread() const {
    const engine::Canvas* canvas = engine::CanvasOf(Object());
    if (canvas == nullptr) {
        return 1.0f;
    }
    const float height = canvas->ReferenceFor(World().Screen()).y;
    return std::clamp(height / BaseHeight, 1.0f, std::max(1.0f, maxSpread));
}

void TallWindowSpread::Configure(const nlohmann::ordered_json& properties) {
    if (const auto found = properties.find("maxSpread");
        found != properties.end() && found->is_number()) {
        maxSpread = found->get<float>();
    }
}

void TallWindowSpread::Start() {
    SpreadNow();
}

void TallWindowSpread::Update() {
    SpreadNow();
}

void TallWindowSpread::SpreadNow() {
    spread(Object(), Spread());
}

} // namespace zt
