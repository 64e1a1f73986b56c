#include "app/ReplayRecordText.h"

#include "platform/Base64.h"

#include <array>
#include <cstdint>

namespace zt::app {
namespace {

constexpr std::string_view kMarker = "base64:";
} // namespace

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xe0) == 0xc0) {
            length = 2;
            point = lead & 0x1f;
            least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            point = lead & 0x0f;
            least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            point = lead & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3f);
        }
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

platform::Json RecordTextJson(std::string_view text) {
    // A JSON string would come back without its quotes: such a record is kept as text.
    std::string ignored;
    if (std::optional<platform::Json> parsed =
            platform::ParseJsonText(text, platform::FileJsonLimits, ignored);
        parsed && !parsed->is_string()) {
        return std::move(*parsed);
    }
    if (IsUtf8(text) && !text.starts_with(kMarker)) {
        return platform::Json(std::string(text));
    }
    return platform::Json(std::string(kMarker) + platform::Base64(text));
}

std::optional<std::string> RecordTextOf(const platform::Json& value) {
    if (!value.is_string()) {
        return platform::ToJsonText(value);
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (!text.starts_with(kMarker)) {
        return text;
    }
    return platform::FromBase64(std::string_view(text).substr(kMarker.size()));
}

} // namespace zt::app
