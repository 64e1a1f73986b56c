// In a right-to-left language the rows whose order carries meaning read from the right: the
// real templates of the top bar, the item row and the settings rows, built in each language,
// and a row turned back when the language changes while it is open.

#include "engine/render/Label.h"
#include "engine/render/Slider.h"
#include "play/GameScene.h"
#include "presentation/MirroredRow.h"
#include "presentation/Stage.h"
#include "screens/ScreenComponents.h"
#include "services/Lang.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zt {
namespace {

constexpr std::int32_t kEnglish = 0;
constexpr std::int32_t kJapanese = 1;
constexpr std::int32_t kArabic = 11;

class MirroredRows : public ::testing::Test {
protected:
    void SetUp() override {
        Lang::ResetInstance();
        Lang::SetResourceFolder(ZT_TEST_ASSETS_DIR);
        RegisterPlayComponents(stage.world.Templates());
        RegisterScreenComponents(stage.world.Templates());
    }
    void TearDown() override { Lang::ResetInstance(); }

    void speak(std::int32_t langId) { Lang::Instance().LangId(langId); }
    float x(engine::SceneObject* root, const char* path) const {
        engine::SceneObject* part = root->FindChild(path);
        EXPECT_NE(part, nullptr) << path;
        return part != nullptr ? part->LocalPosition().x : 0.0f;
    }

    test::Stage stage;
};

TEST_F(MirroredRows, TheTopBarAndTheItemRowReadFromTheRightInArabicOnly) {
    struct Case {
        std::int32_t langId;
        bool fromTheRight;
    };
    for (const Case c : {Case{kEnglish, false}, Case{kJapanese, false}, Case{kArabic, true}}) {
        SCOPED_TRACE(c.langId);
        speak(c.langId);
        test::LogCapture log;
        engine::SceneObject* play = stage.Make("Themes/0/UI/UIPlay", stage.canvas);
        engine::SceneObject* items = stage.Make("Themes/0/Coins/UICoins", stage.canvas);
        ASSERT_NE(play, nullptr);
        ASSERT_NE(items, nullptr);
        // Already so before the first frame: a row placed mid-frame is never drawn unmirrored.
        EXPECT_EQ(x(play, "Top/Level") > x(play, "Top/Moves"), c.fromTheRight);
        stage.Frames(2);
        EXPECT_EQ(x(play, "Top/Level") > x(play, "Top/Moves"), c.fromTheRight);
        EXPECT_EQ(x(play, "Top/Score"), 0.0f); // the middle stays in the middle
        EXPECT_EQ(x(items, "RemoveButton") > x(items, "AddMovesButton"), c.fromTheRight);
        EXPECT_EQ(x(items, "AddMovesButton") > x(items, "HintButton"), c.fromTheRight);
        // A locked item stands where its button does.
        EXPECT_EQ(x(items, "RemoveLock"), x(items, "RemoveButton"));
        EXPECT_EQ(x(items, "CoinValue") < 0.0f, c.fromTheRight);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        play->Destroy();
        items->Destroy();
        stage.Frame();
    }
}

// The best shot's card: its title and the way of playing first, the path's score after them,
// and its two buttons the other way round in Arabic.
TEST_F(MirroredRows, TheBestShotCardReadsFromTheRightInArabicOnly) {
    for (const auto& [langId, fromTheRight] :
         {std::pair{kEnglish, false}, std::pair{kJapanese, false}, std::pair{kArabic, true}}) {
        SCOPED_TRACE(langId);
        speak(langId);
        for (const char* theme : {"Themes/0/UI/UIBestShot", "Common/UI/UIBestShot"}) {
            engine::SceneObject* card = stage.Make(theme, stage.canvas);
            ASSERT_NE(card, nullptr) << theme;
            EXPECT_EQ(x(card, "Title") > x(card, "PathScore"), fromTheRight) << theme;
            EXPECT_EQ(x(card, "PlayMode"), x(card, "Title")) << theme;
            EXPECT_EQ(x(card, "Close") > x(card, "Share"), fromTheRight) << theme;
            card->Destroy();
            stage.Frame();
        }
    }
}

// The settings screens browse languages while they are open: a row follows at the next frame,
// its label to the other side, its slider running from the right, its arrows turned, and comes
// back exactly as it was.
TEST_F(MirroredRows, ASettingsRowFollowsALanguageChangeAndTurnsBackExactly) {
    speak(kEnglish);
    engine::SceneObject* settings = stage.Make("Themes/0/Menu/UISettings", stage.canvas);
    ASSERT_NE(settings, nullptr);
    stage.Frame();
    engine::SceneObject* label = settings->FindChild("Frame/SfxRow/Pause_SfxLabel");
    engine::SceneObject* sliderObject = settings->FindChild("Frame/SfxRow/Pause_SfxSlider");
    engine::SceneObject* previous = settings->FindChild("Frame/LanguageRow/LangLeft");
    engine::SceneObject* arrow = settings->FindChild("Frame/LanguageRow/LangLeft/Arrow");
    ASSERT_TRUE(label && sliderObject && previous && arrow);
    auto* slider = sliderObject->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    slider->SetValue(slider->maxValue, false);
    const engine::Vec3 labelAt = label->LocalPosition();
    const engine::Vec3 previousAt = previous->LocalPosition();
    const float arrowTurn = arrow->LocalEulerAngles().z;
    const float handleAtMost = sliderObject->FindChild("Handle")->LocalPosition().x;
    ASSERT_GT(handleAtMost, 0.0f);

    speak(kArabic);
    stage.Frame();
    EXPECT_EQ(label->LocalPosition().x, -labelAt.x);
    EXPECT_EQ(label->GetComponent<engine::Label>()->align, engine::TextAlign::Right);
    EXPECT_EQ(previous->LocalPosition().x, -previousAt.x);
    EXPECT_FLOAT_EQ(arrow->LocalEulerAngles().z, 180.0f - arrowTurn);
    EXPECT_TRUE(slider->Reversed());
    EXPECT_FLOAT_EQ(sliderObject->FindChild("Handle")->LocalPosition().x, -handleAtMost);
    EXPECT_EQ(slider->Value(), slider->maxValue); // the value itself is untouched

    speak(kEnglish);
    stage.Frame();
    EXPECT_EQ(label->LocalPosition().x, labelAt.x);
    EXPECT_EQ(label->GetComponent<engine::Label>()->align, engine::TextAlign::Left);
    EXPECT_EQ(previous->LocalPosition().x, previousAt.x);
    EXPECT_FLOAT_EQ(arrow->LocalEulerAngles().z, arrowTurn);
    EXPECT_FALSE(slider->Reversed());
    EXPECT_FLOAT_EQ(sliderObject->FindChild("Handle")->LocalPosition().x, handleAtMost);
}

TEST_F(MirroredRows, AReversedSliderTakesItsValueFromTheRight) {
    speak(kArabic);
    engine::SceneObject* settings = stage.Make("Themes/0/Menu/UISettings", stage.canvas);
    ASSERT_NE(settings, nullptr);
    stage.Frame();
    auto* slider =
        settings->FindChild("Frame/MusicRow/Pause_MusicSlider")->GetComponent<engine::Slider>();
    ASSERT_NE(slider, nullptr);
    const float width = slider->HitSize().x;
    slider->OnPointerDown({-0.5f * width, 0.0f}); // the left edge
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
    slider->OnPointerDrag({0.25f * width, 0.0f});
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
}

TEST_F(MirroredRows, APathToTurnThatNamesNothingIsOneLogLine) {
    speak(kEnglish);
    engine::SceneObject& row = stage.world.CreateObject("Row", stage.canvas);
    test::LogCapture log;
    auto& mirrored = row.AddComponent<MirroredRow>();
    mirrored.Configure(nlohmann::ordered_json::parse(R"({"turn": ["Missing/Arrow"]})"));
    speak(kArabic);
    stage.Frame();
    EXPECT_TRUE(mirrored.Mirrored());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().front().find("Missing/Arrow"), std::string::npos);
}

} // namespace
} // namespace zt
