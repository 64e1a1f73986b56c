#pragma once

// A row whose order carries meaning (level, score and moves; the items; a setting's label and
// its control; the share sheet's buttons), read from the right in a right-to-left language:
// while the language reads right to left, every child of the row stands at the other side of
// the row's centre (x becomes -x), a label aligned to one side aligns to the other, a slider
// runs from the right, and the arrows named in "turn" point the other way. It follows a change
// of language at the next frame (the settings screens browse languages while they are open)
// and turns back when the language reads left to right again.
//
// Only the row's own children move: a control that is a row itself (a switch's knobs, a strip
// of signs) carries a MirroredRow of its own.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace zt {

class MirroredRow : public engine::Component {
public:
    // Paths below the row of images drawn as arrows, turned about the vertical when mirrored.
    std::vector<std::string> turn;

    bool Mirrored() const { return mirrored; }

    // "turn": a list of paths, such as "LangLeft/Arrow".
    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    void follow();
    void flip();
    bool mirrored = false;
};

} // namespace zt
