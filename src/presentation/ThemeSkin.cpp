/*
 * Switches the theme of a running world and passes the change on to the objects built from it.
 * ChangeSkin gives the new id to the theme manager and the settings and reloads the sounds before
 * it broadcasts, so a listener that asks the theme manager during the broadcast meets the new id.
 * ThemedPart is such a listener: Configure turns a name into a template kind through the name
 * table, Start builds the content, and OnChangeSkin replaces it.
 */
#include "presentation/ThemeSkin.h"

#include "engine/Properties.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"
#include "services/SoundController.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace zt {
namespace {

using Template = ThemeManager::Template;

// The size is written out and must match the list. A shorter list would still compile, but its
// tail would hold entries with an empty name, which a lookup of "" would then match.
constexpr std::array<std::pair<std::string_view, Template>, 36> kTemplateNames{{
    {"Element", Template::Element},
    {"InputController", Template::InputController},
    {"AutoTraceController", Template::AutoTraceController},
    {"Arrow", Template::Arrow},
    {"Finger", Template::Finger},
    {"TapHere", Template::TapHere},
    {"LineRect", Template::LineRect},
    {"ColorManager", Template::ColorManager},
    {"CircleSlider", Template::CircleSlider},
    {"TimeBar", Template::TimeBar},
    {"CountDown", Template::CountDown},
    {"UIPlay", Template::UIPlay},
    {"UIPlayTime", Template::UIPlayTime},
    {"UIPause", Template::UIPause},
    {"UIRemoveElement", Template::UIRemoveElement},
    {"UILevelUp", Template::UILevelUp},
    {"UILevelUpTime", Template::UILevelUpTime},
    {"UIGameOver", Template::UIGameOver},
    {"UIGameOverMessage", Template::UIGameOverMessage},
    {"UINotificationMessage", Template::UINotificationMessage},
    {"UIBestShot", Template::UIBestShot},
    {"UIShareImage", Template::UIShareImage},
    {"RateMessage", Template::RateMessage},
    {"UIMenu", Template::UIMenu},
    {"UISettings", Template::UISettings},
    {"Loading", Template::Loading},
    {"QuitMessage", Template::QuitMessage},
    {"MenuBackground", Template::MenuBackground},
    {"GameBackground", Template::GameBackground},
    {"ElementEffect", Template::ElementEffect},
    {"ElementAttack", Template::ElementAttack},
    {"ElementTapEffect", Template::ElementTapEffect},
    {"SliderExplosion", Template::SliderExplosion},
    {"ItemAddMovesEffect", Template::ItemAddMovesEffect},
    {"ItemAddMovesAttack", Template::ItemAddMovesAttack},
    {"TutorialLineArrow", Template::TutorialLineArrow},
}};

// Depth first, a parent ahead of its children, so a parent hears the change before its descendants
// do. Handles are stored rather than pointers because an object may be gone when its turn comes.
void collect(engine::SceneObject& object, std::vector<engine::Handle<engine::SceneObject>>& out) {
    out.push_back(MakeHandle(object));
    for (engine::SceneObject* child : object.Children()) {
        collect(*child, out);
    }
}

void collectScene(const engine::Scene& scene,
                  std::vector<engine::Handle<engine::SceneObject>>& out) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        collect(scene.Root(i), out);
    }
}

} // namespace

// The match is exact and case-sensitive: "MenuBackground" is found, "menuBackground" gives
// nullopt.
std::optional<ThemeManager::Template> TemplateByName(std::string_view name) {
    for (const auto& [known, which] : kTemplateNames) {
        if (known == name) {
            return which;
        }
    }
    return std::nullopt;
}

bool ChangeSkin(engine::World& world, std::int32_t skinId) {
    if (skinId < 0 || skinId >= ThemeManager::ThemeCount) {
        platform::Log("ChangeSkin: no theme " + std::to_string(skinId));
        return false;
    }
    ThemeManager* themes = ThemeManager::get(world);
    // Tested before anything is written, so a refused change leaves the settings and sounds as
    // they were.
    if (themes == nullptr || themes->ThemeId() == skinId) {
        return false;
    }
    themes->SetThemeId(skinId);
    ConfigDataController::Instance().SetSkinId(skinId);
    if (SoundController* sound = SoundController::Current()) {
        sound->ReloadSounds();
    }

    // Listeners may rebuild (destroying and making objects), so the objects are gathered first
    // and each is checked to still exist before it hears the change.
    std::vector<engine::Handle<engine::SceneObject>> objects;
    collectScene(world.PersistentObjects(), objects);
    for (engine::Scene* scene : world.RunningScenes()) {
        collectScene(*scene, objects);
    }
    // Objects that listeners make during this loop are not in the list and do not hear the change;
    // they are made when the new id is already set.
    for (const auto& handle : objects) {
        if (engine::SceneObject* object = handle.Get();
            object != nullptr && !object->IsBeingDestroyed()) {
            object->Broadcast(&IChangeSkin::OnChangeSkin, skinId);
        }
    }
    return true;
}

// If the string can't be read, kind keeps its earlier value. An unknown name clears it, and
// build() then makes nothing.
void ThemedPart::Configure(const nlohmann::ordered_json& properties) {
    std::string name;
    if (!engine::ReadString(properties, "template", name, "ThemedPart")) {
        return;
    }
    kind = TemplateByName(name);
    if (!kind) {
        platform::Log("ThemedPart: no template kind \"" + name + "\"");
    }
}

void ThemedPart::Start() {
    build();
}

// The handle is cleared before build(), which returns early while content still resolves to an
// object.
void ThemedPart::OnChangeSkin(std::int32_t) {
    if (engine::SceneObject* old = content.Get()) {
        old->Destroy();
    }
    content.Reset();
    build();
}

// The content check prevents a second child. If a theme change arrives before Start, the content
// is built then, and Start finds it in place.
void ThemedPart::build() {
    if (!kind || content.Get() != nullptr) {
        return;
    }
    ThemeManager* themes = ThemeManager::get(World());
    if (themes == nullptr) {
        return;
    }
    if (engine::SceneObject* made = themes->Instantiate(*kind, &Object())) {
        content = MakeHandle(*made);
    }
}

} // namespace zt
