#include "screens/GameOverCardLayout.h"

#include "engine/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"

#include <algorithm>

namespace zt {
namespace {

engine::Image* imageOf(engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<engine::Image>() : nullptr;
}

// The code point that ends at `end` (exclusive) in UTF-8 text; 0 at the start.
char32_t codePointBefore(std::string_view text, std::size_t end) {
    std::size_t start = end;
    while (start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0U) != 0x80U) {
            break;
        }
    }
    if (start == end) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = end - start;
    char32_t point = length == 1   ? lead
                     : length == 2 ? lead & 0x1FU
                     : length == 3 ? lead & 0x0FU
                                   : lead & 0x07U;
    for (std::size_t i = start + 1; i < end; ++i) {
        point = (point << 6U) | (static_cast<unsigned char>(text[i]) & 0x3FU);
    }
    return point;
}

// Kana, CJK ideographs and their punctuation, and full-width forms: written without spaces.
bool writtenWithoutSpaces(char32_t point) {
    return (point >= 0x3000 && point <= 0x9FFF) || (point >= 0xFF00 && point <= 0xFFEF);
}

} // namespace

void CloseUpWithoutVideo(engine::SceneObject& panel, engine::SceneObject* card,
                         engine::SceneObject* video) {
    engine::Image* cardImage = imageOf(card);
    engine::Image* videoImage = imageOf(video);
    if (cardImage == nullptr || videoImage == nullptr) {
        return;
    }
    const float cut = videoImage->size.y;
    const float videoY = video->LocalPosition().y;
    cardImage->size.y -= cut;
    card->SetLocalPosition(card->LocalPosition() + engine::Vec3{0.0f, cut / 2.0f, 0.0f});
    for (engine::SceneObject* part : panel.Children()) {
        if (part != card && part != video && part->LocalPosition().y < videoY) {
            part->SetLocalPosition(part->LocalPosition() + engine::Vec3{0.0f, cut, 0.0f});
        }
    }
}

void WidenToColumn(engine::SceneObject& panel, engine::SceneObject* button) {
    engine::Image* image = imageOf(button);
    if (image == nullptr) {
        return;
    }
    float column = image->size.x;
    for (engine::SceneObject* part : panel.Children()) {
        if (part->GetComponent<engine::Button>() != nullptr) {
            if (const engine::Image* other = imageOf(part); other != nullptr) {
                column = std::max(column, other->size.x);
            }
        }
    }
    const float grow = column - image->size.x;
    image->size.x = column;
    for (engine::SceneObject* child : button->Children()) {
        if (auto* label = child->GetComponent<engine::Label>()) {
            label->size.x += grow;
        }
    }
}

std::string OneLineText(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            joined += text[i];
            continue;
        }
        if (!writtenWithoutSpaces(codePointBefore(text, i))) {
            joined += ' ';
        }
    }
    return joined;
}

} // namespace zt
