#pragma once

// The settings the pause screen and the settings screen both offer, with the same effect and
// stored the same way: the two volumes, the language being browsed and the colour-blind signs.
// Each screen owns one, names its parts as the screen's template does, and adds what else a
// change must reach (the board's pieces, the menu's labels).
//
// The volumes apply at once and the signs show at once; the signs also go into the settings
// record at once, the volumes and the language only when the screen stores them (StoreInto).
// Saving the record is the screen's: it adds its own settings first.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zt::engine {
class SceneObject;
class Slider;
class Toggle;
} // namespace zt::engine

namespace zt {

class ConfigDataController;

class SettingsPanel {
public:
    struct PartNames {
        std::string_view colorblindToggle;
        std::string_view signPattern;
        bool signOptional = false; // a theme may leave the sample out
        // The language arrows; at either end of the list the arrow that leads nowhere is
        // greyed out and takes no tap.
        std::string_view langLeft;
        std::string_view langRight;
    };

    // How much of its colour an arrow keeps while it leads nowhere.
    static constexpr float DisabledAlpha = 0.45f;

    // The sliders are "Pause_SfxSlider" and "Pause_MusicSlider" on both screens; a missing
    // part is logged as the owner's.
    void FindParts(engine::SceneObject& root, std::string_view owner, const PartNames& names);
    // Wires the sliders and the toggle to this panel. onLanguage is heard after a language
    // arrow has moved (the screen relabels itself), onSigns after the signs were switched.
    void BindControls(std::function<void()> onLanguage, std::function<void(bool)> onSigns);
    // The volumes and the language in use now; after the screen has its texts.
    void ShowCurrent();
    // The stored signs; from now on a switch of the signs goes into this record.
    void ShowStored(ConfigDataController& config);

    void SetSfxVolume();
    void SetMusicVolume();
    void TapLangLeftButton();
    void TapLangRightButton();
    void SetColorblindToggle();

    // The volumes as the sliders stand and the language being browsed.
    void StoreInto(ConfigDataController& config) const;

    std::int32_t LangId() const { return langId; }

private:
    struct Arrow {
        engine::SceneObject* object = nullptr;
        std::vector<float> alphas; // the images' own, below the arrow, in tree order
    };

    void languageMoved(std::int32_t language);
    void showArrowEnds();
    static Arrow arrowOf(engine::SceneObject* object);
    static void enable(Arrow& arrow, bool enabled);

    engine::Slider* sfxSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Toggle* colorblind = nullptr;
    engine::SceneObject* signPattern = nullptr;
    Arrow langLeft;
    Arrow langRight;
    ConfigDataController* config = nullptr;
    std::int32_t langId = 0;
    bool settingToggles = false;
    std::function<void()> languageChanged;
    std::function<void(bool)> signsChanged;
};

} // namespace zt
