#include "presentation/SceneParts.h"

#include "engine/SceneObject.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Log.h"
#include "services/UiServices.h"

namespace zt {

namespace {

// Tests a child, then everything below it, before moving to the next sibling. The root's own name
// is not tested.
engine::SceneObject* findByName(engine::SceneObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::SceneObject& child = root.Child(i);
        if (child.Name() == name) {
            return &child;
        }
        if (auto* found = findByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Folds both failure cases into one nullptr, so callers need a single check.
template <typename T> T* part(const engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

} // namespace

engine::SceneObject* FindPart(engine::SceneObject& root, std::string_view name,
                              std::string_view owner) {
    if (name.empty()) {
        return &root;
    }
    // The path lookup goes first, so a direct child wins over a deeper namesake: with children A
    // (holding X) and X, the search below alone would return the X inside A.
    if (auto* found = root.FindChild(name)) {
        return found;
    }
    // The whole string is compared with single object names here, so a path such as "Panel/Title"
    // is not split up again.
    if (auto* found = findByName(root, name)) {
        return found;
    }
    platform::Log(std::string(owner) + ": no part \"" + std::string(name) + "\" under \"" +
                  root.Name() + "\"");
    return nullptr;
}

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetLabelText(engine::SceneObject* label, const std::string& text) {
    if (auto* l = part<engine::Label>(label)) {
        l->SetText(text);
    }
}

std::string LabelText(const engine::SceneObject* label) {
    const auto* l = part<engine::Label>(label);
    // An empty result can mean an empty label or no label at all; callers cannot tell the two
    // apart.
    return l != nullptr ? l->Text() : std::string();
}

void SetLabelColor(engine::SceneObject* label, engine::Color color) {
    if (auto* l = part<engine::Label>(label)) {
        l->color = color;
    }
}

engine::Color LabelColor(const engine::SceneObject* label) {
    const auto* l = part<engine::Label>(label);
    return l != nullptr ? l->color : engine::Color{};
}

void SetLabelFontSize(engine::SceneObject* label, float size) {
    if (auto* l = part<engine::Label>(label)) {
        l->fontSize = size;
    }
}

float LabelFontSize(const engine::SceneObject* label) {
    const auto* l = part<engine::Label>(label);
    return l != nullptr ? l->fontSize : 0.0f;
}

void ApplyLanguageFont(engine::SceneObject* label) {
    auto* l = part<engine::Label>(label);
    if (l == nullptr) {
        return;
    }
    // The label is touched only when a font name is given and that font loads; if either step
    // fails it keeps its present font.
    if (const auto name = UiFont()) {
        if (const auto font = engine::LoadFont("Fonts/" + *name)) {
            l->SetFont(*font);
        }
    }
}

void SetImageFill(engine::SceneObject* image, float fill) {
    if (auto* i = part<engine::Image>(image)) {
        i->fillAmount = fill;
    }
}

float ImageFill(const engine::SceneObject* image) {
    const auto* i = part<engine::Image>(image);
    return i != nullptr ? i->fillAmount : 0.0f;
}

void SetImageColor(engine::SceneObject* image, engine::Color color) {
    if (auto* i = part<engine::Image>(image)) {
        i->color = color;
    }
}

engine::Color ImageColor(const engine::SceneObject* image) {
    const auto* i = part<engine::Image>(image);
    return i != nullptr ? i->color : engine::Color{};
}

void SetImageSprite(engine::SceneObject* image, const std::string& sprite) {
    if (auto* i = part<engine::Image>(image)) {
        i->sprite = sprite;
    }
}

void SetMaterial(engine::SceneObject* object, const engine::MaterialRef& material) {
    if (auto* mesh = part<engine::MeshRenderer>(object)) {
        mesh->material = material;
    }
}

} // namespace zt
