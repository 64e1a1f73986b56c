#pragma once

// The ring that spreads and fades under a piece: a small one for each piece that joins a trace,
// a larger, quicker one where a resolved path ends. Every ring is its own object, made from the
// theme's tap-effect template, and destroys itself when it has faded.
//
// Template type "ElementTapEffectController":
//     "effectColor"   one colour per colour type
// The ring is the SpriteRenderer on the object or below it.

#include "engine/Component.h"
#include "presentation/EffectSupport.h"

#include <cstdint>

namespace zt::engine {
class Image;
}

namespace zt {

class ElementTapEffectController : public engine::Component {
public:
    enum class Size : std::int32_t { SelectTap = 0, EndTap = 1 };

    struct Growth {
        float speed;
        float startSize;
        float endSize;
    };
    static constexpr Growth GrowthOf(Size size) {
        return size == Size::EndTap ? Growth{2.0f, 0.4f, 1.6f} : Growth{1.5f, 0.2f, 0.8f};
    }

    // Places the ring on the cell (1-based row and column) in the colour of the type and starts it.
    void SetPos(int row, int col, std::int32_t elementType, Size size);

    float Progress() const { return progress; }
    engine::Color CurrentColor() const;

    void Awake() override;
    void Update() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    void show(float t);

    PerColor<engine::Color> effectColor{};
    engine::Image* sprite = nullptr;
    std::size_t color = 0;
    Growth growth = GrowthOf(Size::SelectTap);
    float progress = 0.0f;
    bool started = false;
};

} // namespace zt
