/*
 * Reads per-colour tables from template properties and works on the particle systems of a whole
 * object tree. The three table readers share readTable and differ in the parser they pass, while
 * restarting, stopping and the alive test share the recursive walk of forEachParticles. ColorIndex
 * and ColorIndexOf turn element types and colour numbers into an index that stays within such a
 * table.
 */
#include "presentation/EffectSupport.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>
#include <string>

namespace zt {
namespace {

template <typename T, typename Parse>
bool readTable(const nlohmann::ordered_json& properties, std::string_view key, PerColor<T>& out,
               std::string_view who, Parse parse) {
    const auto it = properties.find(key);
    if (it == properties.end()) {
        return false;
    }
    const std::string where = std::string(who) + ": \"" + std::string(key) + "\"";
    if (!it->is_array() || it->size() != out.size()) {
        platform::Log(where + " needs one entry per colour");
        return false;
    }
    // Entries are parsed into a copy and stored together at the end. If entry 2 is malformed,
    // entries 0 and 1 that were already read are dropped with the copy, so a failed read never
    // leaves a mix of old and new entries.
    PerColor<T> read = out;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!parse((*it)[i], read[i])) {
            platform::Log(where + " entry " + std::to_string(i) + " has the wrong form");
            return false;
        }
    }
    out = read;
    return true;
}

// start may already be written when end fails to parse; readTable allows for this by handing in an
// entry of its copy.
bool parseGradient(const nlohmann::ordered_json& value, Gradient& out) {
    return value.is_array() && value.size() == 2 && engine::ParseColor(value[0], out.start) &&
           engine::ParseColor(value[1], out.end);
}

bool parseMaterial(const nlohmann::ordered_json& value, engine::MaterialRef& out) {
    // Starting from a default Material leaves the emission at its default when the key is absent.
    // A present but malformed emission rejects the entry.
    engine::Material material;
    if (value.is_object()) {
        const auto color = value.find("color");
        const auto emission = value.find("emission");
        if (color == value.end() || !engine::ParseColor(*color, material.color) ||
            (emission != value.end() && !engine::ParseColor(*emission, material.emission))) {
            return false;
        }
    } else if (!engine::ParseColor(value, material.color)) {
        return false;
    }
    out = std::make_shared<engine::Material>(material);
    return true;
}

// Visits an object's own systems before its children's, depth first. The visitor is passed down by
// reference, so what a lambda captures is shared across the whole tree.
template <typename Visit> void forEachParticles(engine::SceneObject& root, Visit&& visit) {
    for (engine::ParticleSystem* particles : root.GetComponents<engine::ParticleSystem>()) {
        visit(*particles);
    }
    for (engine::SceneObject* child : root.Children()) {
        forEachParticles(*child, visit);
    }
}

} // namespace

std::size_t ColorIndex(std::int32_t elementType) {
    return ColorIndexOf(ColorInfo::GetColorType(elementType));
}

std::size_t ColorIndexOf(ColorInfo::ColorType colorType) {
    const auto index = static_cast<std::int32_t>(colorType);
    return index >= 0 && index < ColorInfo::ColorCount ? static_cast<std::size_t>(index) : 0;
}

bool ReadColorTable(const nlohmann::ordered_json& properties, std::string_view key,
                    PerColor<engine::Color>& out, std::string_view who) {
    return readTable(properties, key, out, who,
                     [](const nlohmann::ordered_json& value, engine::Color& color) {
                         return engine::ParseColor(value, color);
                     });
}

bool ReadMaterialTable(const nlohmann::ordered_json& properties, std::string_view key,
                       PerColor<engine::MaterialRef>& out, std::string_view who) {
    return readTable(properties, key, out, who, parseMaterial);
}

bool ReadGradientTable(const nlohmann::ordered_json& properties, std::string_view key,
                       PerColor<Gradient>& out, std::string_view who) {
    return readTable(properties, key, out, who, parseGradient);
}

engine::SceneObject* FindTaggedPart(engine::SceneObject& root, std::string_view tag) {
    if (root.Tag() == tag) {
        return &root;
    }
    for (engine::SceneObject* child : root.Children()) {
        if (engine::SceneObject* found = FindTaggedPart(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

// The first part with the tag decides: if it has no particle system the result is nullptr, even
// when a later part with the same tag has one.
engine::ParticleSystem* TaggedParticles(engine::SceneObject& root, std::string_view tag) {
    engine::SceneObject* part = FindTaggedPart(root, tag);
    return part != nullptr ? part->GetComponent<engine::ParticleSystem>() : nullptr;
}

void SetGradient(engine::ParticleSystem* particles, const Gradient& gradient) {
    if (particles != nullptr) {
        particles->startColor = gradient.start;
        particles->endColor = gradient.end;
    }
}

void RestartParticles(engine::SceneObject& root) {
    forEachParticles(root, [](engine::ParticleSystem& particles) {
        particles.Clear();
        particles.Play();
    });
}

void StopParticles(engine::SceneObject& root) {
    forEachParticles(root, [](engine::ParticleSystem& particles) { particles.Stop(); });
}

engine::Routine StopParticlesAfter(engine::SceneObject& root, float seconds) {
    co_await engine::WaitSeconds(seconds);
    StopParticles(root);
}

bool ParticlesAlive(engine::SceneObject& root) {
    bool alive = false;
    forEachParticles(
        root, [&](engine::ParticleSystem& particles) { alive = alive || particles.IsAlive(); });
    return alive;
}

// state must not be zero: the shifts and xors would leave it zero, and the result would be a on
// each call.
engine::Color RandomBetween(engine::Color a, engine::Color b, std::uint32_t& state) {
    // xorshift32: enough to vary a colour, and the same sequence in every run.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The upper 24 bits fit a float exactly and give 0 <= t < 1. From state 1 the steps give
    // 270369, whose upper bits are 1056, so t is about 0.00006 and the colour is almost a.
    const float t = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    return engine::Color::Lerp(a, b, t);
}

} // namespace zt
