#include "presentation/UiTextLabel.h"

#include "engine/Properties.h"
#include "presentation/SceneParts.h"
#include "services/UiServices.h"

namespace zt {

void UiTextLabel::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "key", key, "UiTextLabel");
}

void UiTextLabel::Start() {
    apply();
}

void UiTextLabel::Update() {
    apply();
}

void UiTextLabel::apply() {
    const std::string text = RemoveBackSlashEscapeString(UiText(key));
    // An empty lookup leaves shown unchanged, so the label keeps its last text.
    if (text.empty() || text == shown) {
        return;
    }
    shown = text;
    SetLabelText(&Object(), text);
    ApplyLanguageFont(&Object());
}

} // namespace zt
