#pragma once

// A window laid out for the 320 x 568 phone, spread over a taller screen's height so that it
// does not float in the middle of empty bands: on a canvas H layout units high (H above 568)
// every part below this object stands H / 568 times as far from the centre, and the rounded
// plates (the card, buttons, rows, keys) grow as tall by the same factor, so the rows get
// taller and the gaps between them grow alike. Circles, signs and labels keep their size.
//
// Parts added later (a list filled by code, a page of the account panel) are spread the first
// frame they are seen; each part remembers its own placing, so a change of the screen's height
// spreads it again from there and the base screens (H = 568) are left exactly as laid out.
// The object carrying it is not moved itself, so a window's slide keeps its own positions.

#include "engine/Component.h"

namespace zt {

class TallWindowSpread : public engine::Component {
public:
    // The factor never exceeds this, so a very tall screen leaves bands rather than stretching
    // a window past the rows' reach.
    float maxSpread = 1.3f;

    // The factor on the current screen: 1 on the base layout.
    float Spread() const;
    // Spreads the parts there now at once: a window's slide calls it before it takes the
    // parts' resting places, so that they rise to their spread places.
    void SpreadNow();

    // "maxSpread".
    void Configure(const nlohmann::ordered_json& properties) override;
    void Start() override;
    void Update() override;
};

} // namespace zt
