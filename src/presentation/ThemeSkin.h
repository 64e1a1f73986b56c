#pragma once

// Switching the theme while the app runs (the settings screen's theme choice): the theme
// manager and the settings record take the new id, the sound controller reloads the theme's
// clips, and every IChangeSkin listener of the running
// scenes and of the persistent objects hears it, so that whatever was built from the old theme's
// templates builds itself again.
//
// ThemedPart is such a listener for the simple case: an object whose content is one template of
// the theme (the menu background, a piece on the settings screen's preview). It builds the
// template as its child when it first runs and rebuilds it on every theme change.
//
// Template type "ThemedPart":
//     "template"   the kind, by its ThemeManager::Template name ("MenuBackground", "Element", ...)

#include "engine/Component.h"
#include "engine/Handle.h"
#include "presentation/IChangeSkin.h"
#include "presentation/ThemeManager.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zt {

// False, and nothing happens, when skinId is the current theme or no theme at all (logged), or
// when there is no theme manager. The settings record is changed in memory; its owner saves it.
bool ChangeSkin(engine::World& world, std::int32_t skinId);

// The template kind of a name as templates write it ("MenuBackground"), or nothing.
std::optional<ThemeManager::Template> TemplateByName(std::string_view name);

class ThemedPart : public engine::Component, public IChangeSkin {
public:
    void Start() override;
    void OnChangeSkin(std::int32_t skinId) override;
    void Configure(const nlohmann::ordered_json& properties) override;

    void SetTemplate(ThemeManager::Template which) { kind = which; }
    engine::SceneObject* Content() const { return content.Get(); }

private:
    void build();

    std::optional<ThemeManager::Template> kind;
    engine::Handle<engine::SceneObject> content;
};

} // namespace zt
