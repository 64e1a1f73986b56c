#pragma once

// A fixed text of the interface in the current language: the label on the same object shows
// the language file's text of `key`, in the language's font, from its first frame on, and
// follows a language change (the pause screen's) without being told. The template's own text
// stays while no language gives one.

#include "engine/Component.h"

#include <string>

namespace zt {

class UiTextLabel : public engine::Component {
public:
    std::string key;

    // "key": the language file's key.
    void Configure(const nlohmann::ordered_json& properties) override;
    void Start() override;
    void Update() override;

private:
    void apply();
    std::string shown;
};

} // namespace zt
