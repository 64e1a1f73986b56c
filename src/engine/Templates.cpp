/*
 * Turns JSON template files into object trees in two stages. The first, resolve, loads a file,
 * applies its base and overrides or expands its included children, and caches the finished tree by
 * path. The second, build, creates objects and components from such a tree, and
 * instantiateResolved calls Awake after the whole tree stands. Component factories must be
 * registered before a template that uses them is instantiated, since an unknown type is logged and
 * left out. Cached trees are reused until SetAssetsDir clears them.
 */
#include "engine/Templates.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "platform/Log.h"

#include <fstream>
#include <string>

namespace zt::engine {
namespace {

using Json = nlohmann::ordered_json;

// Includes and bases nest; deeper than this is a template that includes itself.
constexpr int kMaxDepth = 16;

// The members of an object entry that an include or an override may replace.
constexpr std::string_view kRootFields[] = {"name",     "tag",      "active",
                                            "position", "rotation", "scale"};

void log(std::string_view where, const std::string& what) {
    platform::Log("Templates: " + what + " in '" + std::string(where) + "'");
}

// "ui/Panel" gives "Panel"; a path without a slash is returned whole.
std::string lastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool isRootField(std::string_view key) {
    for (std::string_view field : kRootFields) {
        if (field == key) {
            return true;
        }
    }
    return false;
}

// The node reached from root by a path of child names ("" is the root itself).
Json* findNode(Json& root, std::string_view path) {
    // Follows the same rules as SceneObject::FindChild, but on the JSON tree: the first child of a
    // matching name is taken at each step.
    Json* current = &root;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        Json* next = nullptr;
        if (auto children = current->find("children");
            children != current->end() && children->is_array()) {
            for (Json& child : *children) {
                if (child.is_object() && child.value("name", std::string()) == part) {
                    next = &child;
                    break;
                }
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return current;
}

// Changes one node of a tree that the caller has already copied from its base. A bad entry is
// logged and passed over, so the remaining members of the same override still apply.
void applyOverride(Json& tree, const std::string& path, const Json& change,
                   std::string_view where) {
    Json* node = findNode(tree, path);
    if (node == nullptr) {
        log(where, "no object '" + path + "' to override");
        return;
    }
    if (!change.is_object()) {
        log(where, "the override of '" + path + "' is not an object");
        return;
    }
    for (const auto& [key, value] : change.items()) {
        if (isRootField(key)) {
            (*node)[key] = value;
        } else if (key == "components" && value.is_object()) {
            for (const auto& [type, properties] : value.items()) {
                // The first component of the type is the target; a second one of the same type on
                // this node cannot be reached by an override.
                Json* target = nullptr;
                if (auto list = node->find("components"); list != node->end() && list->is_array()) {
                    for (Json& component : *list) {
                        if (component.is_object() && component.value("type", "") == type) {
                            target = &component;
                            break;
                        }
                    }
                }
                if (target == nullptr || !properties.is_object()) {
                    log(where, "no component '" + type + "' on '" + path + "' to override");
                    continue;
                }
                Json patch = properties;
                // An override may change a component's properties but not turn it into another
                // type.
                patch.erase("type");
                // A merge patch keeps the members it does not mention: {"a": 1, "b": 2} patched
                // with {"b": 3} becomes {"a": 1, "b": 3}. A null removes the member, and a list is
                // replaced whole, not joined.
                target->merge_patch(patch);
            }
        } else {
            // Children end up here too; a nested object is overridden through its own path
            // instead.
            log(where, "cannot override '" + key + "' of '" + path + "'");
        }
    }
}

} // namespace

TemplateLibrary::TemplateLibrary(engine::World& world, std::filesystem::path assetsDir)
    : world_(world), assetsDir_(std::move(assetsDir)) {}

// Both caches hold answers about the old directory, so they go with it. Pointers returned by
// resolve point into cache_ and must not be kept across this call. Registered factories stay.
void TemplateLibrary::SetAssetsDir(std::filesystem::path assetsDir) {
    assetsDir_ = std::move(assetsDir);
    cache_.clear();
    exists_.clear();
}

// Tells whether the file is there, not whether it parses. A negative answer is remembered as well,
// so a file added later goes unnoticed until SetAssetsDir.
bool TemplateLibrary::Exists(std::string_view path) {
    if (const auto known = exists_.find(path); known != exists_.end()) {
        return known->second;
    }
    std::error_code ignored;
    // The path is checked first, so a refused one never reaches the disk. With the error code
    // overload, a file system error reads as false instead of throwing.
    const bool exists = IsValidResourcePath(path) &&
                        std::filesystem::is_regular_file(
                            assetsDir_ / "templates" / (std::string(path) + ".json"), ignored);
    exists_.emplace(std::string(path), exists);
    return exists;
}

void TemplateLibrary::RegisterComponentFactory(std::string typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    factories_[std::move(typeName)] = std::move(factory);
}

bool TemplateLibrary::IsRegistered(std::string_view typeName) const {
    return factories_.find(typeName) != factories_.end();
}

// Accepts relative paths with forward slashes whose parts are real names, because the path is
// joined to the templates directory and an absolute one would replace that directory in the join.
// "ui/Panel" passes; "ui//Panel", "ui/" and "../Panel" do not.
bool TemplateLibrary::IsValidResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    while (true) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path = path.substr(slash + 1);
    }
}

std::optional<Json> TemplateLibrary::Resolve(std::string_view path) {
    if (const Json* tree = resolve(path, 0)) {
        // Handed out as a copy, so the caller's changes do not reach the cache.
        return *tree;
    }
    return std::nullopt;
}

// Gives a pointer into cache_, or nullptr after logging the reason. Failures are not cached, so a
// later request reads the file again and logs again. A failed base makes the template built on it
// fail too, while a failed include costs just that child.
const Json* TemplateLibrary::resolve(std::string_view path, int depth) {
    if (const auto cached = cache_.find(path); cached != cache_.end()) {
        return &cached->second;
    }
    // If A includes B and B includes A, the second request for A finds it in resolving_ and stops.
    // The depth limit bounds long chains without a repeat: depths 0 to 16 load and 17 is refused.
    // Cached templates were answered above and are not subject to it.
    if (depth > kMaxDepth || resolving_.count(path) != 0) {
        log(path, "templates include each other endlessly");
        return nullptr;
    }
    if (!IsValidResourcePath(path)) {
        platform::Log("Templates: refused the resource path '" + std::string(path) + "'");
        return nullptr;
    }
    const auto file = assetsDir_ / "templates" / (std::string(path) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::Log("Templates: no template '" + std::string(path) + "' (" + file.string() + ")");
        return nullptr;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    Json tree = Json::parse(in, nullptr, false);
    resolving_.emplace(path);
    const auto done = [this, key = std::string(path)](void*) { resolving_.erase(key); };
    // Takes the path out of resolving_ on whichever return is reached; a leftover entry would make
    // later requests look like a cycle. The pointer to this owns nothing: it is there because
    // unique_ptr runs its deleter only for a non-null pointer.
    const std::unique_ptr<void, decltype(done)> resolvingUntilReturn(this, done);
    if (tree.is_discarded() || !tree.is_object()) {
        platform::Log("Templates: '" + std::string(path) + "' is not a JSON object");
        return nullptr;
    }

    // A template with a base contributes just its "set"; its other members are dropped when the
    // changed copy of the base takes its place. To rename the result, override "name" at the path
    // "".
    if (const auto baseName = tree.find("base"); baseName != tree.end()) {
        if (!baseName->is_string()) {
            log(path, "\"base\" is not a path");
            return nullptr;
        }
        const std::string basePath = baseName->get<std::string>();
        const Json* base = resolve(basePath, depth + 1);
        if (base == nullptr) {
            log(path, "the base '" + basePath + "' cannot be loaded");
            return nullptr;
        }
        Json resolved = *base;
        if (const auto set = tree.find("set"); set != tree.end()) {
            if (!set->is_object()) {
                log(path, "\"set\" is not an object of paths");
            } else {
                // Applied in file order, which ordered_json keeps. If one entry renames "Panel" to
                // "Box", a later entry must say "Box/Title". The base has its includes expanded
                // already, so paths can lead into included objects.
                for (const auto& [target, change] : set->items()) {
                    applyOverride(resolved, target, change, path);
                }
            }
        }
        tree = std::move(resolved);
    } else {
        if (!tree.contains("name")) {
            tree["name"] = lastPart(path);
        }
        expandIncludes(tree, path, depth);
    }
    // Stored once complete, so the cache never holds a tree with includes still to expand.
    return &cache_.emplace(std::string(path), std::move(tree)).first->second;
}

// Replaces the children of node with a list in which includes have become full trees, going down
// through inline children. Depth grows when another template is resolved, not with inline nesting,
// which the JSON itself bounds.
void TemplateLibrary::expandIncludes(Json& node, std::string_view where, int depth) {
    auto children = node.find("children");
    if (children == node.end()) {
        return;
    }
    if (!children->is_array()) {
        log(where, "\"children\" is not a list");
        // Removed so that later steps see a node without children.
        node.erase("children");
        return;
    }
    // Collected aside, because the loop is still reading the old list; a rejected child is simply
    // not added.
    Json expanded = Json::array();
    for (Json& child : *children) {
        if (!child.is_object()) {
            log(where, "a child is not an object");
            continue;
        }
        if (const auto include = child.find("template"); include != child.end()) {
            if (!include->is_string()) {
                log(where, "\"template\" is not a path");
                continue;
            }
            const Json* resolved = resolve(include->get<std::string>(), depth + 1);
            if (resolved == nullptr) {
                continue; // logged by resolve
            }
            // A copy, so that placing or renaming this child leaves the cached template as it is.
            // Just the root fields of the entry carry over: {"template": "ui/Panel", "active":
            // false} switches off this one panel, while "components" written beside "template" has
            // no effect. No further expansion is needed, since resolve has done it.
            Json included = *resolved;
            for (const auto& [key, value] : child.items()) {
                if (isRootField(key)) {
                    included[key] = value;
                }
            }
            expanded.push_back(std::move(included));
            continue;
        }
        if (!child.contains("name")) {
            child["name"] = "Object";
        }
        expandIncludes(child, where, depth);
        expanded.push_back(std::move(child));
    }
    *children = std::move(expanded);
}

SceneObject* TemplateLibrary::Instantiate(std::string_view path, SceneObject* parent,
                                          bool keepWorldPosition) {
    const Json* tree = resolve(path, 0);
    if (tree == nullptr) {
        return nullptr;
    }
    return instantiateResolved(*tree, parent, keepWorldPosition, lastPart(path));
}

// Builds from JSON given in memory. The tree itself is not cached, though templates it includes
// are, and defaultName serves both as the root's fallback name and as the place named in log
// lines.
SceneObject* TemplateLibrary::InstantiateTree(const Json& tree, SceneObject* parent,
                                              bool keepWorldPosition,
                                              std::string_view defaultName) {
    if (!tree.is_object()) {
        platform::Log("Templates: an object tree must be a JSON object");
        return nullptr;
    }
    if (tree.contains("base")) {
        platform::Log("Templates: an inline tree cannot override a base; use a template file");
        return nullptr;
    }
    Json expanded = tree;
    expandIncludes(expanded, defaultName, 0);
    return instantiateResolved(expanded, parent, keepWorldPosition, defaultName);
}

SceneObject* TemplateLibrary::instantiateResolved(const Json& tree, SceneObject* parent,
                                                  bool keepWorldPosition, std::string_view name) {
    std::vector<Component*> created;
    // Built where its values are local, then moved; Awake only once the tree is in place.
    SceneObject& root = build(tree, keepWorldPosition ? nullptr : parent, name, name, created);
    // Here the template's position counts as a world position. With x = 5 in the template and an
    // unrotated, unscaled parent at x = 2, the root stays at world x = 5 with local x = 3; without
    // the flag it would stand at world x = 7.
    if (keepWorldPosition && parent != nullptr) {
        root.SetParent(parent, true);
    }
    // Awake runs game code that may change the tree, so the result is read from a handle
    // afterwards instead of from the earlier reference.
    const auto alive = MakeHandle(root);
    for (Component* component : created) {
        if (!component->awoken_) {
            // As in attachComponent, the flag goes up before the call.
            component->awoken_ = true;
            component->Awake();
        }
    }
    return alive.Get();
}

// Creates the object for node, then its components, then its children, depth first. Since created
// is filled in that order, a parent's components awake before those of its children, and
// components of one object awake in file order.
SceneObject& TemplateLibrary::build(const Json& node, SceneObject* parent,
                                    std::string_view defaultName, std::string_view where,
                                    std::vector<Component*>& created) {
    std::string name(defaultName);
    if (const auto it = node.find("name"); it != node.end() && it->is_string()) {
        name = it->get<std::string>();
    }
    SceneObject& object = world_.CreateObject(name, parent);
    const std::string who = "Templates: '" + std::string(where) + "' object '" + name + "'";

    std::string tag;
    if (ReadString(node, "tag", tag, who)) {
        object.SetTag(std::move(tag));
    }
    bool active = true;
    if (ReadBool(node, "active", active, who)) {
        object.SetActive(active);
    }
    // Starts from the default placement, with scale 1, 1, 1, and is set on the object in one go.
    Transform local;
    ReadVec3(node, "position", local.position, who);
    ReadVec3(node, "rotation", local.eulerAngles, who);
    ReadVec3(node, "scale", local.scale, who);
    object.SetLocalTransform(local);

    if (const auto list = node.find("components"); list != node.end()) {
        if (!list->is_array()) {
            log(where, "\"components\" of '" + name + "' is not a list");
        } else {
            for (const Json& entry : *list) {
                const std::string type =
                    entry.is_object() ? entry.value("type", std::string()) : std::string();
                const auto factory = factories_.find(type);
                if (factory == factories_.end()) {
                    log(where, "unknown component type '" + type + "' on '" + name + "'");
                    continue;
                }
                std::unique_ptr<Component> component = factory->second();
                Component& attached = *component;
                // Attached before Configure so that the component already knows its object, but
                // not awoken yet. The object's children do not exist at this point, so work that
                // needs them belongs in Awake.
                object.attachComponent(std::move(component), false);
                // The tree may be the cached one, so "type" is taken out of a copy. It chose the
                // factory and is not a property.
                Json properties = entry;
                properties.erase("type");
                attached.Configure(properties);
                created.push_back(&attached);
            }
        }
    }
    if (const auto children = node.find("children");
        children != node.end() && children->is_array()) {
        for (const Json& child : *children) {
            build(child, &object, "Object", where, created);
        }
    }
    return object;
}

} // namespace zt::engine
