#include "platform/Json.h"

#include "platform/Log.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace zt::platform {
namespace {

// Integers only: a stored fraction or a text in an integer field is a damaged record.
template <class Int> bool readInteger(const Json& value, Int& out) {
    // Unsigned comes first because is_number_integer is also true for unsigned values; read as
    // int64, a number above its maximum would turn negative. For a 32-bit field 2147483647 passes
    // and 2147483648 is refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max()) {
            return false;
        }
        out = static_cast<Int>(number);
        return true;
    }
    return false;
}

// Builds the value as the library's own reader does (a repeated key keeps its first place and
// takes the last value), but stops at the first step past the bounds. Keys are found through a
// hash per open object: the ordered object type looks a key up by walking all of them, which
// made a wide object quadratic.
class BoundedBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit BoundedBuilder(const JsonLimits& limits) : limits_(limits) {}

    bool null() override { return place(Json(nullptr)); }
    bool boolean(bool value) override { return place(Json(value)); }
    bool number_integer(number_integer_t value) override { return place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return place(Json(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return place(Json(value));
    }
    bool string(string_t& value) override { return place(Json(std::move(value))); }
    bool binary(binary_t& value) override { return place(Json::binary(std::move(value))); }
    bool start_object(std::size_t /*elements*/) override { return open(Json::object()); }
    bool key(string_t& name) override;
    bool end_object() override { return close(); }
    bool start_array(std::size_t /*elements*/) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        return false;
    }

    Json& Result() { return root_; }
    // Empty unless a bound stopped the text.
    const std::string& Refusal() const { return refusal_; }

private:
    struct OpenValue {
        Json* value = nullptr;
        std::unordered_map<std::string, std::size_t> keyPlaces; // objects only
    };

    Json* put(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back().value;
        if (parent.is_array()) {
            Json::array_t& entries = parent.get_ref<Json::array_t&>();
            entries.push_back(std::move(value));
            return &entries.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }

    bool place(Json value) {
        put(std::move(value));
        return true;
    }

    bool open(Json container) {
        if (open_.size() >= limits_.maxDepth) {
            refusal_ = "nests deeper than " + std::to_string(limits_.maxDepth) + " levels";
            return false;
        }
        // A child is always its parent's last entry, and the parent takes no other entry until
        // the child is closed, so the pointer stays valid while it is open.
        Json* at = put(std::move(container));
        open_.push_back({at, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    const JsonLimits limits_;
    Json root_;
    std::vector<OpenValue> open_;
    Json* slot_ = nullptr; // where the value after the last key goes
    std::string refusal_;
};

bool BoundedBuilder::key(string_t& name) {
    OpenValue& object = open_.back();
    Json::object_t::Container& entries = object.value->get_ref<Json::object_t&>();
    if (const auto known = object.keyPlaces.find(name); known != object.keyPlaces.end()) {
        slot_ = &entries[known->second].second;
        return true;
    }
    if (entries.size() >= limits_.maxKeysPerObject) {
        refusal_ =
            "holds an object of more than " + std::to_string(limits_.maxKeysPerObject) + " keys";
        return false;
    }
    object.keyPlaces.emplace(name, entries.size());
    entries.emplace_back(std::move(name), Json());
    slot_ = &entries.back().second;
    return true;
}

// The value, or nothing; refusal says which bound stopped it (empty for a text that is no JSON).
std::optional<Json> parseBounded(std::string_view text, const JsonLimits& limits,
                                 std::string& refusal) {
    BoundedBuilder builder(limits);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder,
                                        Json::input_format_t::json, true, false);
    refusal = builder.Refusal();
    if (!parsed) {
        return std::nullopt;
    }
    return std::move(builder.Result());
}

} // namespace

std::string ToJsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJsonText(std::string_view text, const JsonLimits& limits) {
    std::string refusal;
    std::optional<Json> parsed = parseBounded(text, limits, refusal);
    if (!refusal.empty()) {
        Log("Json: a text that " + refusal + " is refused");
    }
    return parsed;
}

std::optional<Json> ParseJsonText(std::string_view text, const JsonLimits& limits,
                                  std::string& error) {
    std::optional<Json> parsed = parseBounded(text, limits, error);
    if (!parsed && error.empty()) {
        error = "is not one complete JSON value";
    }
    return parsed;
}

bool ReadValue(const Json& value, std::int32_t& out) {
    return readInteger(value, out);
}

bool ReadValue(const Json& value, std::int64_t& out) {
    return readInteger(value, out);
}

bool ReadValue(const Json& value, std::uint64_t& out) {
    if (value.is_number_unsigned() ||
        (value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
        out = value.get<std::uint64_t>();
        return true;
    }
    return false;
}

bool ReadValue(const Json& value, float& out) {
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // Whole numbers are accepted too. 1e39 is finite as a double but beyond a float's range, so it
    // is refused before the cast.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

} // namespace zt::platform
