#pragma once

// Reading the properties a template gives a component (Component::Configure). Each reader
// leaves out untouched and returns false when the key is absent; when the key is present but
// its value has the wrong form it also writes one log line naming the component and the key,
// so a broken template shows up in the log instead of as a silent default.
//
//     void Label::Configure(const nlohmann::ordered_json& p) {
//         ReadString(p, "text", text_, "Label");
//         ReadColor(p, "color", color_, "Label");
//     }
//
// Forms: numbers for floats and ints (an int must be whole); true/false; strings; Vec2 and
// Vec3 as arrays of 2 or 3 numbers (a Vec3 from 2 numbers has z 0); Color as [r, g, b] or
// [r, g, b, a] with channels 0..1, or a string "#RRGGBB" or "#RRGGBBAA".

#include "engine/Math.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace zt::engine {

bool ReadFloat(const nlohmann::ordered_json& properties, std::string_view key, float& out,
               std::string_view who);
bool ReadInt(const nlohmann::ordered_json& properties, std::string_view key, int& out,
             std::string_view who);
bool ReadBool(const nlohmann::ordered_json& properties, std::string_view key, bool& out,
              std::string_view who);
bool ReadString(const nlohmann::ordered_json& properties, std::string_view key, std::string& out,
                std::string_view who);
bool ReadVec2(const nlohmann::ordered_json& properties, std::string_view key, Vec2& out,
              std::string_view who);
bool ReadVec3(const nlohmann::ordered_json& properties, std::string_view key, Vec3& out,
              std::string_view who);
bool ReadColor(const nlohmann::ordered_json& properties, std::string_view key, Color& out,
               std::string_view who);

// The same forms for a value on its own (no key, no log): for arrays of colours and the like.
bool ParseVec3(const nlohmann::ordered_json& value, Vec3& out);
bool ParseColor(const nlohmann::ordered_json& value, Color& out);

} // namespace zt::engine
