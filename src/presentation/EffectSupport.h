#pragma once

// What the effect components share: per-colour tables read from their templates, the colour of
// a piece's type, the sub-effects found by tag, and restarting or stopping a whole effect.
//
// A gradient is the pair of colours a particle blends between over its life, written in a
// template as [start, end]. Colour tables have one entry per ColorInfo::ColorType (Red, Blue,
// Yellow, Green).

#include "board/ColorInfo.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/render/Material.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace zt::engine {
class ParticleSystem;
class SceneObject;
} // namespace zt::engine

namespace zt {

struct Gradient {
    engine::Color start{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color end{1.0f, 1.0f, 1.0f, 0.0f};
};

template <typename T> using PerColor = std::array<T, ColorInfo::ColorCount>;

// The index of an element type's colour in a per-colour table.
std::size_t ColorIndex(std::int32_t elementType);
// A stored colour number clamped into the table (an unknown one reads Red).
std::size_t ColorIndexOf(ColorInfo::ColorType colorType);

// Read a list of four entries; false when absent. A list of the wrong length or an entry of the
// wrong form is one log line naming who, and the table keeps its earlier values.
bool ReadColorTable(const nlohmann::ordered_json& properties, std::string_view key,
                    PerColor<engine::Color>& out, std::string_view who);
// Materials, each a colour or {"color": ..., "emission": ...}; every entry its own material.
bool ReadMaterialTable(const nlohmann::ordered_json& properties, std::string_view key,
                       PerColor<engine::MaterialRef>& out, std::string_view who);
bool ReadGradientTable(const nlohmann::ordered_json& properties, std::string_view key,
                       PerColor<Gradient>& out, std::string_view who);

// The first object below root (root included, inactive ones too) with the tag; nullptr if none.
engine::SceneObject* FindTaggedPart(engine::SceneObject& root, std::string_view tag);
// The particle system of that part, or nullptr.
engine::ParticleSystem* TaggedParticles(engine::SceneObject& root, std::string_view tag);
void SetGradient(engine::ParticleSystem* particles, const Gradient& gradient);

// Every particle system of the effect, root and children: restart them all, or stop emitting
// and let the living particles finish.
void RestartParticles(engine::SceneObject& root);
void StopParticles(engine::SceneObject& root);
// A one-shot burst: after the seconds it stops emitting, as StopParticles. Run it on the
// effect's own component, so that the routine ends with the object it stops.
engine::Routine StopParticlesAfter(engine::SceneObject& root, float seconds);
// True while any particle system of the effect emits or has particles alive.
bool ParticlesAlive(engine::SceneObject& root);

// A colour at random between two, as an effect with two gradients draws one for each play. The
// generator state is the effect's own and starts from a fixed seed, so that a headless run draws
// the same picture every time.
engine::Color RandomBetween(engine::Color a, engine::Color b, std::uint32_t& state);

} // namespace zt
