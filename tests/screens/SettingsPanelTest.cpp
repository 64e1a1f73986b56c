// The settings panel the pause screen and the settings screen share: what the pause screen
// chose is what the settings screen then shows, and closing it stores the same record again.

#include "engine/render/Button.h"
#include "engine/render/Slider.h"
#include "engine/render/Toggle.h"
#include "play/GameStage.h"
#include "presentation/SceneParts.h"
#include "screens/MenuScene.h"
#include "screens/MenuStage.h"
#include "screens/UIMenuController.h"
#include "screens/UIPauseController.h"
#include "screens/UISettingController.h"
#include "services/Lang.h"

namespace zt::test {
namespace {

template <typename T> T* control(engine::Component* screen, const char* name) {
    engine::SceneObject* object = FindPart(screen->Object(), name, "SettingsPanelTest");
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

struct StoredSettings {
    float sfx, music;
    std::int32_t language;
    bool signs;
    bool operator==(const StoredSettings&) const = default;
};

StoredSettings storedSettings() {
    const auto stored = StoredConfig();
    return {stored->GetVolumeSfx(), stored->GetVolumeBgm(), stored->GetLangId(), stored->GetSign()};
}

TEST(SettingsPanel, WhatThePauseScreenChoseTheSettingsScreenShowsAndStoresAlike) {
    Lang::ResetInstance();
    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
    stage.world.RegisterScene(MenuSceneName, BuildMenuScene);
    stage.Open();
    stage.Controller()->TapPauseButton();
    stage.Step();
    auto* pause = stage.world.FindComponent<UIPauseController>();
    ASSERT_NE(pause, nullptr);
    control<engine::Slider>(pause, "Pause_SfxSlider")->SetValue(-40.0f);
    control<engine::Slider>(pause, "Pause_MusicSlider")->SetValue(-25.0f);
    pause->TapLangRightButton();
    pause->TapLangRightButton();
    auto* signs = control<engine::Toggle>(pause, "Pause_ColorblindToggle");
    const bool chosenSigns = !signs->IsOn();
    signs->SetIsOn(chosenSigns);
    const StoredSettings chosen{-40.0f, -25.0f, pause->LangId(), chosenSigns};
    ASSERT_EQ(chosen.language, 2);

    pause->TapMenuButton();
    ASSERT_GT(stage.StepUntil([&] { return stage.world.FindComponent<UIMenuController>(); }, 200),
              0);
    EXPECT_EQ(storedSettings(), chosen);

    auto* menu = stage.world.FindComponent<UIMenuController>();
    menu->Object().FindChild("MenuSettings")->GetComponent<engine::Button>()->Click();
    stage.Step();
    auto* settings = stage.world.FindComponent<UISettingController>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(control<engine::Slider>(settings, "Pause_SfxSlider")->Value(), chosen.sfx);
    EXPECT_FLOAT_EQ(control<engine::Slider>(settings, "Pause_MusicSlider")->Value(), chosen.music);
    EXPECT_EQ(settings->LangId(), chosen.language);
    EXPECT_EQ(control<engine::Toggle>(settings, "ColorblindToggle")->IsOn(), chosen.signs);
    EXPECT_EQ(FindPart(settings->Object(), "SignPattern", "SettingsPanelTest")->ActiveSelf(),
              chosen.signs);

    // Closing without a change writes back exactly what the pause screen stored.
    settings->TapCloseButton();
    ASSERT_GT(
        stage.StepUntil([&] { return !stage.world.FindComponent<UISettingController>(); }, 200), 0);
    EXPECT_EQ(storedSettings(), chosen);
    Lang::ResetInstance();
}

} // namespace
} // namespace zt::test
