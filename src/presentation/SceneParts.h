#pragma once

// The few things the displays do to their scene objects, in one place: find a part by name,
// set a label's text, colour and size, an image's fill, colour and sprite, and a piece's
// material. Every helper accepts a missing object (nullptr) or a part without
// the drawable and does nothing, so a template that lacks a part only loses that part's look.

#include "engine/Math.h"
#include "engine/render/Material.h"

#include <string>
#include <string_view>

namespace zt::engine {
class SceneObject;
} // namespace zt::engine

namespace zt {

// The part of `root` at a path of names ("Panel/Title"), else the first object of that name
// anywhere below it (depth first, children in order); `root` itself when `name` is empty. Logs
// one line naming the owner when nothing is found.
engine::SceneObject* FindPart(engine::SceneObject& root, std::string_view name,
                              std::string_view owner);

void SetActive(engine::SceneObject* object, bool active);

void SetLabelText(engine::SceneObject* label, const std::string& text);
std::string LabelText(const engine::SceneObject* label);
void SetLabelColor(engine::SceneObject* label, engine::Color color);
engine::Color LabelColor(const engine::SceneObject* label);
void SetLabelFontSize(engine::SceneObject* label, float size);
float LabelFontSize(const engine::SceneObject* label);
// The language's font when one is installed; otherwise the label keeps its own.
void ApplyLanguageFont(engine::SceneObject* label);

void SetImageFill(engine::SceneObject* image, float fill);
float ImageFill(const engine::SceneObject* image);
void SetImageColor(engine::SceneObject* image, engine::Color color);
engine::Color ImageColor(const engine::SceneObject* image);
void SetImageSprite(engine::SceneObject* image, const std::string& sprite);

// The material of a piece's dot or cube (its MeshRenderer).
void SetMaterial(engine::SceneObject* object, const engine::MaterialRef& material);

} // namespace zt
