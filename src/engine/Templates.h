#pragma once

// Templates: object trees kept as data, one JSON file per resource path, instantiated into the
// running scene. The path "Themes/0/UI/GameOver" is the file
// <assets>/templates/Themes/0/UI/GameOver.json. A template is an object:
//
//     {
//       "name": "GameOver",             default: the last part of the path
//       "tag": "UIGameOver",            default: untagged
//       "active": true,                 default: true
//       "position": [0, 120, 0],        local; two numbers leave z at 0
//       "rotation": [0, 0, 45],         local Euler angles in degrees
//       "scale": [1, 1, 1],
//       "components": [ { "type": "Label", "text": "GAME OVER", "size": 40 } ],
//       "children": [ { ...the same form... },
//                     { "template": "Common/UI/Button", "name": "Retry", "position": [0, -80] } ]
//     }
//
// Each component entry names a registered type; its other members are the properties handed
// to that component's Configure. A child may be another template ("template": path), in which
// case the entry's own members (name, tag, active, position, rotation, scale) replace the
// included template's root values.
//
// Sharing between themes. Instead of a tree, a file may hold an override of another template:
//
//     {
//       "base": "Common/UI/GameOver",
//       "set": {
//         "":            { "tag": "UIGameOver" },
//         "Panel/Title": { "components": { "Label": { "color": [1, 0.8, 0.2, 1] } } },
//         "Panel/Badge": { "active": false }
//       }
//     }
//
// Each key of "set" is the path of names of an object below the root ("" is the root); its
// name, tag, active, position, rotation and scale members replace the base's values, and
// "components" maps a component type to properties merged into the first component of that
// type on that object (a JSON merge patch: members given replace, the others stay). A base may
// itself be an override. A path, component or base that does not exist is logged and that
// entry is skipped; the rest of the template still loads.
//
// Failure is never fatal: a missing or malformed file makes Instantiate return nullptr with one
// log line; an unknown component type is logged and left out of the built object. Resolved
// templates are cached by path, so each file is read once per run.

#include "engine/Component.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zt::engine {

class SceneObject;
class World;

class TemplateLibrary {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    TemplateLibrary(engine::World& world, std::filesystem::path assetsDir);

    // The folder that holds "templates/" (and the game's other resources).
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }
    // Forgets the cache, for a test or tool that changes the files.
    void SetAssetsDir(std::filesystem::path assetsDir);

    template <typename T> void RegisterComponentType(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>, "templates hold Component types");
        RegisterComponentFactory(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    void RegisterComponentFactory(std::string typeName, Factory factory);
    bool IsRegistered(std::string_view typeName) const;

    // Builds the template's tree under parent (nullptr: at the root of the active scene).
    // The template's root values are local to parent, or world values with keepWorldPosition.
    // Components are configured, then all of them awake in tree order. nullptr (and one log
    // line) when the template cannot be loaded.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr,
                             bool keepWorldPosition = false);
    // The same for a tree given as JSON in a template's form ("template" children allowed).
    SceneObject* InstantiateTree(const nlohmann::ordered_json& tree, SceneObject* parent = nullptr,
                                 bool keepWorldPosition = false,
                                 std::string_view defaultName = "Object");

    // The fully resolved tree of a template (overrides applied, included templates expanded);
    // nullopt with one log line when it cannot be loaded.
    std::optional<nlohmann::ordered_json> Resolve(std::string_view path);

    // Whether the template's file is there (an invalid path has none). Answers are kept for the
    // run, as the parsed templates are: the theme's lookups ask it many times per path traced.
    bool Exists(std::string_view path);

    // Whether a resource path is acceptable: relative, parts separated by '/', none empty,
    // "." or "..". Keeps a template from reaching files outside the assets folder.
    static bool IsValidResourcePath(std::string_view path);

private:
    // Points into the cache; nullptr when the template cannot be loaded (logged).
    const nlohmann::ordered_json* resolve(std::string_view path, int depth);
    SceneObject* instantiateResolved(const nlohmann::ordered_json& tree, SceneObject* parent,
                                     bool keepWorldPosition, std::string_view name);
    void expandIncludes(nlohmann::ordered_json& node, std::string_view where, int depth);
    SceneObject& build(const nlohmann::ordered_json& node, SceneObject* parent,
                       std::string_view defaultName, std::string_view where,
                       std::vector<Component*>& created);

    engine::World& world_;
    std::filesystem::path assetsDir_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, nlohmann::ordered_json, std::less<>> cache_;
    std::map<std::string, bool, std::less<>> exists_;
    std::set<std::string, std::less<>> resolving_; // paths being resolved, to catch a cycle
};

} // namespace zt::engine
