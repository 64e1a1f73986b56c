#include "services/Lang.h"

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Label.h"
#include "persistence/ConfigDataController.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "play/GameScene.h"
#include "screens/GameSceneRegistration.h"
#include "screens/ScreenServices.h"
#include "services/IChangeLanguage.h"
#include "services/LangGameScreen.h"
#include "services/UiServices.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt {
namespace {

using LangType = Lang::LangType;

// Lang's calls take and return plain numbers, so the enumeration has to be converted explicitly.
constexpr std::int32_t id(LangType type) {
    return static_cast<std::int32_t>(type);
}

// The no-break space that separates groups of digits in French and Russian. It looks like an
// ordinary space but does not compare equal to one.
const std::string kSpace = "\u00A0";

// A Lang over the game's own language files, with the records in a fresh folder and a device
// in the C locale unless a test says otherwise.
class LangTest : public ::testing::Test {
protected:
    // The data folder is set before the instances are dropped, so a settings record created
    // afterwards starts from the empty folder. Clearing the locale keeps the language of the
    // machine running the tests from deciding the result.
    void SetUp() override {
        environment.ClearLocale();
        platform::SetDataFolder(records.Path());
        ConfigDataController::ResetInstance();
        Lang::ResetInstance();
        Lang::SetResourceFolder(ZT_TEST_ASSETS_DIR);
    }
    // Runs before the fixture's members are destroyed, so neither shared instance outlives the
    // temporary folder it was used with.
    void TearDown() override {
        Lang::ResetInstance();
        ConfigDataController::ResetInstance();
    }

    // Stores the language as a settings screen would and loads the texts again.
    Lang& Choose(std::int32_t langId) {
        // The number is stored first and the texts are loaded after it. The explicit load matters
        // when a Lang already exists: Instance() then returns the same object, still holding the
        // previous language's texts. The returned reference is to that shared object, so a second
        // call changes what an earlier reference shows, and ResetInstance ends its use.
        ConfigDataController& config = ConfigDataController::Instance();
        config.SetLangId(langId);
        EXPECT_TRUE(config.SaveData());
        Lang& lang = Lang::Instance();
        lang.LoadData();
        return lang;
    }

    test::ScopedEnvironment environment;
    test::TemporaryDataFolder records;
};

// One row of expectations. The texts are those of the shipped files, so rewording one of them
// there means changing it here.
struct LanguageCase {
    LangType type;
    std::string fileName;
    std::string font;
    std::string score;     // "Game_Score"
    std::string selected;  // the settings label "LangSelected"
    std::string firstLine; // "TM_SameColor3Dot" up to its line break
};

TEST_F(LangTest, EachLanguageHasItsTextsFontAndSettingsLabels) {
    const LanguageCase cases[] = {
        {LangType::En, "en", "Exo2-Medium SDF", "Score", "English", "Connect 3 or more pieces"},
        {LangType::Ja, "ja", "NotoSansCJKjp-Regular SDF", "スコア", "日本語",
         "同じ色のピースを3つ以上"},
        {LangType::Zh_Cn, "zh_cn", "NotoSansCJKjp-Regular SDF", "分数", "简体中文",
         "连接3个或更多同色棋子"},
        {LangType::Zh_Tw, "zh_tw", "NotoSansCJKjp-Regular SDF", "分數", "繁體中文",
         "連接3個或更多同色棋子"},
        {LangType::Ko, "ko", "NotoSansCJKjp-Regular SDF", "점수", "한국어",
         "같은 색 조각을 3개 이상"},
        {LangType::Ru, "ru", "Exo2-Medium SDF", "Очки", "Русский", "Соедините 3 или больше фишек"},
        {LangType::Ar, "ar", "NotoNaskhArabicUI-Regular SDF", "النقاط", "العربية",
         "صِل 3 قطع أو أكثر من لون واحد"},
    };
    for (const LanguageCase& c : cases) {
        const Lang& lang = Choose(id(c.type));
        EXPECT_EQ(lang.CurrentLanguage(), id(c.type));
        EXPECT_EQ(lang.GetLangType(), c.fileName);
        EXPECT_EQ(lang.GetFontName(), c.font);
        EXPECT_EQ(lang.GetText("Game_Score"), c.score) << c.fileName;
        EXPECT_EQ(lang.GetMessage("LangSelected"), c.selected) << c.fileName;
        const std::string message =
            Lang::RemoveBackSlashEscapeString(lang.GetText("TM_SameColor3Dot"));
        EXPECT_EQ(message.substr(0, message.find('\n')), c.firstLine) << c.fileName;
        EXPECT_NE(message.find('\n'), std::string::npos) << c.fileName;
    }
}

TEST_F(LangTest, EveryShippedFileHasEveryTextOfItsLanguage) {
    // Starts before the first load and stays for the whole loop, so the final check covers the
    // complaints of all languages together.
    test::LogCapture log;
    for (std::int32_t langId = 0; langId < Lang::langMax; ++langId) {
        Lang& lang = Choose(langId);
        for (std::string_view key : LangJson::Keys()) {
            EXPECT_FALSE(lang.GetText(key).empty()) << lang.GetLangType() << " " << key;
        }
        for (std::string_view key : LangSettings::Keys()) {
            // The entry stored as "Review" is asked for as "ReviewButton"; under its own name it
            // gives an empty text, which would fail here.
            EXPECT_FALSE(lang.GetMessage(key == "Review" ? "ReviewButton" : key).empty())
                << lang.GetLangType() << " " << key;
        }
    }
    // A file that lacked a text, or the settings file an entry, would have said so.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(LangTest, AnUnchosenLanguageFollowsTheDeviceWithoutBeingStored) {
    struct DeviceCase {
        const char* locale;
        LangType expected;
    };
    const DeviceCase cases[] = {
        {"ko_KR.UTF-8", LangType::Ko},    {"zh_TW.UTF-8", LangType::Zh_Tw},
        {"zh_CN.UTF-8", LangType::Zh_Cn}, {"pt_BR.UTF-8", LangType::Pt},
        {"nl_NL.UTF-8", LangType::En}, // Dutch has no file of its own
        {"C.UTF-8", LangType::En},
    };
    for (const DeviceCase& c : cases) {
        environment.Set("LANG", c.locale);
        Lang& lang = Lang::Instance();
        lang.LoadData();
        EXPECT_EQ(lang.CurrentLanguage(), id(c.expected)) << c.locale;
        EXPECT_EQ(ConfigDataController::Instance().GetLangId(), -1) << c.locale;
    }
    // Korean in full: its file, its font, and still nothing stored.
    environment.Set("LANG", "ko_KR.UTF-8");
    Lang::Instance().LoadData();
    EXPECT_EQ(Lang::Instance().GetText("Game_Level"), "레벨");
    EXPECT_EQ(Lang::Instance().GetFontName(), "NotoSansCJKjp-Regular SDF");
    (void)ConfigDataController::Instance().LoadData();
    EXPECT_EQ(ConfigDataController::Instance().GetLangId(), -1);
}

TEST(LangSystemLanguage, NamesMapToLanguages) {
    // Names must match exactly, including upper and lower case: "korean" is not recognised and
    // gives English, as do an empty name and a language without texts. Plain "Chinese" counts as
    // simplified.
    const std::vector<std::pair<std::string, LangType>> cases = {
        {"English", LangType::En},
        {"Japanese", LangType::Ja},
        {"Chinese", LangType::Zh_Cn},
        {"ChineseSimplified", LangType::Zh_Cn},
        {"ChineseTraditional", LangType::Zh_Tw},
        {"French", LangType::Fr},
        {"German", LangType::De},
        {"Spanish", LangType::Es},
        {"Italian", LangType::It},
        {"Portuguese", LangType::Pt},
        {"Korean", LangType::Ko},
        {"Russian", LangType::Ru},
        {"Arabic", LangType::Ar},
        {"Dutch", LangType::En},
        {"", LangType::En},
        {"korean", LangType::En},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(Lang::LangTypeOfSystemLanguage(name), expected) << name;
    }
}

TEST_F(LangTest, SteppingStopsAtTheEnds) {
    Lang& lang = Choose(id(LangType::Ko));
    // Stepping does not wrap around. From Korean it reaches Russian, then Arabic, and another step
    // stays on Arabic; in the other direction English is the stop.
    EXPECT_EQ(lang.NextLanguage(), id(LangType::Ru));
    EXPECT_EQ(lang.NextLanguage(), id(LangType::Ar));
    EXPECT_EQ(lang.NextLanguage(), id(LangType::Ar));
    // Sets the current language directly, without storing or loading anything, which is enough for
    // stepping.
    lang.LangId(id(LangType::Ja));
    EXPECT_EQ(lang.PreviousLanguage(), id(LangType::En));
    EXPECT_EQ(lang.PreviousLanguage(), id(LangType::En));
    EXPECT_EQ(lang.CurrentLanguage(), id(LangType::En));
}

TEST_F(LangTest, SettingsLabelsFollowTheBrowsedLanguageAtOnce) {
    Lang& lang = Choose(id(LangType::En));
    EXPECT_EQ(lang.GetMessage("ReviewButton"), "Rate us");
    EXPECT_EQ(lang.GetMessage("Privacy"), "Privacy policy");
    // A label name that does not exist gives an empty text. That differs from a known label whose
    // text is absent from the file, which shows its name.
    EXPECT_EQ(lang.GetMessage("Unknown"), "");
    EXPECT_EQ(lang.GetMessage("Review"), ""); // asked for as "ReviewButton" only

    // Only the current number changes here. Labels are looked up with that number on each request,
    // so they switch at once.
    lang.NextLanguage(); // Japanese, browsed on a settings screen
    EXPECT_EQ(lang.GetMessage("ReviewButton"), "レビュー");
    EXPECT_EQ(lang.GetMessage("LangLabel"), "言語");
    // The rest of the interface keeps its texts until they are loaded again.
    EXPECT_EQ(lang.GetText("Game_Score"), "Score");
    // Loads the texts of the browsed language, although it was never stored in the settings.
    lang.LoadLocalizedText();
    EXPECT_EQ(lang.GetText("Game_Score"), "スコア");
}

TEST_F(LangTest, AStoredIdBeyondTheTableSpeaksEnglish) {
    // The stored number is accepted as it is; the fallback happens on use, and file, font, texts
    // and labels all have to agree on English.
    const Lang& lang = Choose(37);
    EXPECT_EQ(lang.GetLangType(), "en");
    EXPECT_EQ(lang.GetFontName(), "Exo2-Medium SDF");
    EXPECT_EQ(lang.GetText("Game_Score"), "Score");
    EXPECT_EQ(lang.GetMessage("LangSelected"), "English");
}

TEST_F(LangTest, NumbersUseTheCultureOfTheLanguage) {
    // German groups with dots, which makes the device's culture easy to tell from the comma format
    // expected once the locale is cleared.
    environment.Set("LANG", "de_DE.UTF-8"); // the device's culture
    struct NumberCase {
        LangType type;
        std::string expected;
    };
    // Spanish, Portuguese, Russian and French bring their own grouping. English and Japanese take
    // over the device's, so both show German dots here.
    const NumberCase cases[] = {
        {LangType::Es, "1.234.567"},
        {LangType::Pt, "1.234.567"},
        {LangType::Ru, "1" + kSpace + "234" + kSpace + "567"},
        {LangType::Fr, "1" + kSpace + "234" + kSpace + "567"},
        {LangType::En, "1.234.567"}, // the device's culture
        {LangType::Ja, "1.234.567"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(Choose(id(c.type)).ToStringFormat(1234567), c.expected) << id(c.type);
    }
    environment.ClearLocale();
    // With the device back in the C locale, English groups with commas. German still writes dots,
    // so that format comes from the language and not from the device. The sign is not counted as a
    // digit of the group.
    EXPECT_EQ(Choose(id(LangType::En)).ToStringFormat(1234567), "1,234,567");
    EXPECT_EQ(Choose(id(LangType::De)).ToStringFormat(-5000), "-5.000");
}

// A resource folder of the test's own making, for files that are broken or missing.
class LangFilesTest : public LangTest {
protected:
    // The base set-up comes first because it points Lang at the shipped files; in the other order
    // it would undo the folder chosen here. The LangJson folder is created because Write only
    // writes files into it.
    void SetUp() override {
        LangTest::SetUp();
        Lang::SetResourceFolder(resources.Path());
        platform::CreateFolder(resources.File("LangJson"));
    }
    // A failed ASSERT leaves only this helper. The test is marked as failed but goes on running.
    void Write(const std::string& name, const platform::Json& json) {
        ASSERT_TRUE(platform::WriteFileAtomic(resources.File("LangJson/" + name + ".json"),
                                              platform::ToJsonText(json)));
    }
    test::TemporaryDataFolder resources;
};

TEST_F(LangFilesTest, ATextTheFileLacksShowsItsKeyAndIsLoggedOnce) {
    platform::Json en = platform::Json::object();
    // Each text names its own key, so a mix-up between keys would be visible in the results.
    for (std::string_view key : LangJson::Keys()) {
        en[std::string(key)] = "text of " + std::string(key);
    }
    en.erase("Combo");
    // A value of the wrong type is treated like a missing one: the key is shown and listed in the
    // log.
    en["Game_Score"] = 42; // not a text
    Write("en", en);
    platform::Json settings = {{"Settings", platform::Json::array()}};
    // The settings file gets every label for every language, so that it adds no line of its own to
    // the log checked below.
    for (int i = 0; i < Lang::langMax; ++i) {
        platform::Json entry = platform::Json::object();
        for (std::string_view key : LangSettings::Keys()) {
            entry[std::string(key)] = "label";
        }
        settings["Settings"].push_back(entry);
    }
    Write("settings", settings);
    Lang::Instance(); // made and loaded once before the load under test

    // Begins after the first load, so only the single load inside Choose is counted. Both lacking
    // keys are expected in one line, not in one line each.
    test::LogCapture log;
    Lang& lang = Choose(id(LangType::En));
    EXPECT_EQ(lang.GetText("Combo"), "Combo");
    EXPECT_EQ(lang.GetText("Game_Score"), "Game_Score");
    EXPECT_EQ(lang.GetText("Game_Level"), "text of Game_Level");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Game_Score, Combo")) << log.Lines()[0];

    // A key no language has: shown as itself, reported the first time only.
    log.Clear();
    // Asked for twice with one line expected: the first request reports the unknown key, the
    // second only returns it.
    EXPECT_EQ(lang.GetText("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(lang.GetText("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(LangFilesTest, MissingOrBrokenFilesShowTheKeys) {
    // No file at all: one line each for the language and the settings labels.
    Lang::Instance();
    test::LogCapture log;
    Lang& lang = Choose(id(LangType::De));
    EXPECT_EQ(lang.GetText("Game_Moves"), "Game_Moves");
    EXPECT_EQ(lang.GetMessage("LangLabel"), "LangLabel");
    // Two lines in all, so the lookups above, which fall back to the key, write nothing
    // themselves.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("LangJson/de"));
    EXPECT_TRUE(log.Contains("LangJson/settings"));

    // Text that is no JSON object, and a settings file with too few entries.
    ASSERT_TRUE(platform::WriteFileAtomic(resources.File("LangJson/de.json"), "[\"Züge\"]"));
    // The list has a single entry, which belongs to English, the language with number 0, and that
    // entry has only one label.
    Write("settings", {{"Settings", {{{"LangLabel", "Language"}}}}});
    log.Clear();
    lang.LoadData();
    EXPECT_EQ(lang.GetText("Game_Moves"), "Game_Moves");
    EXPECT_EQ(lang.GetMessage("LangLabel"), "LangLabel"); // German has no entry
    // Changing the number without loading is enough to reach the English entry. Its one label is
    // found, while CloseButton, absent from the entry, shows its name.
    lang.LangId(id(LangType::En));
    EXPECT_EQ(lang.GetMessage("LangLabel"), "Language");
    EXPECT_EQ(lang.GetMessage("CloseButton"), "CloseButton");
    EXPECT_EQ(log.Lines().size(), 2u);
}

// Keeps the number it was told and also the text it could read at that very moment, so the test
// can tell whether the new texts were loaded before the listeners were called.
class Listener : public engine::Component, public IChangeLanguage {
public:
    void OnChangeLanguage(std::int32_t langId) override {
        heard.push_back(langId);
        texts.push_back(Lang::Instance().GetText("Game_Score"));
    }
    std::vector<std::int32_t> heard;
    std::vector<std::string> texts;
};

// A component without the language interface. It sits between the two listeners, and the broadcast
// has to pass over it without counting it.
class Bystander : public engine::Component {};

TEST_F(LangTest, ALanguageChangeReachesEveryListenerWithTheNewTexts) {
    engine::World world;
    engine::SceneObject& menu = world.CreateObject("MenuObject");
    Listener& first = menu.AddComponent<Listener>();
    menu.AddComponent<Bystander>();
    Listener& second = menu.AddComponent<Listener>();

    Lang& lang = Choose(id(LangType::En));
    lang.NextLanguage();
    // The result counts the listeners reached: two, although the object carries three components.
    EXPECT_EQ(lang.BroadcastChangeLanguage(menu), 2u);
    lang.NextLanguage();
    EXPECT_EQ(lang.BroadcastChangeLanguage(menu), 2u);

    for (const Listener* listener : {&first, &second}) {
        // Starting from English, 0, the two steps give 1 and 2. Stepping alone leaves the texts as
        // they were, so hearing the Japanese and then the Chinese word shows that the broadcast
        // loads before it calls.
        EXPECT_EQ(listener->heard, (std::vector<std::int32_t>{1, 2}));
        EXPECT_EQ(listener->texts, (std::vector<std::string>{"スコア", "分数"}));
    }
}

TEST_F(LangTest, TheDisplaysSpeakTheLanguageWhileALangExists) {
    environment.Set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(UiText("GameOver_NoMoreMoves"), ""); // built in: no such English text
    // Making the instance is all it takes for the displays to use it. The French score text reads
    // the same as the English one, so the no-break spaces in the number are what show that French
    // is in use.
    Lang::Instance();
    EXPECT_EQ(UiText("Game_Score"), "Score");
    EXPECT_EQ(UiNumber(1234567), "1" + kSpace + "234" + kSpace + "567");
    EXPECT_EQ(UiFont(), "Exo2-Medium SDF");
    Choose(id(LangType::Ar));
    EXPECT_EQ(UiText("Game_Score"), "النقاط");
    EXPECT_EQ(UiFont(), "NotoNaskhArabicUI-Regular SDF");

    // Without an instance the displays return to their built-in answers: no text, no font, and
    // commas in numbers even though the device is still set to French.
    Lang::ResetInstance();
    EXPECT_EQ(UiText("Game_Score"), "");
    EXPECT_EQ(UiNumber(1234567), "1,234,567");
    EXPECT_EQ(UiFont(), std::nullopt);
}

TEST_F(LangTest, TheScreensArrowsBrowseTheLanguageTheGameReloads) {
    Lang& lang = Choose(id(LangType::Fr));
    EXPECT_EQ(NextScreenLanguage(), id(LangType::De));
    EXPECT_EQ(ScreenMessage("CloseButton"), "Schließen");
    EXPECT_EQ(UiFont(), "Exo2-Medium SDF");
    EXPECT_EQ(PreviousScreenLanguage(), id(LangType::Fr));
    EXPECT_EQ(PreviousScreenLanguage(), id(LangType::Zh_Tw));
    EXPECT_EQ(UiFont(), "NotoSansCJKjp-Regular SDF"); // the browsed language's font
    EXPECT_EQ(CurrentScreenLanguage(), id(LangType::Zh_Tw));
    EXPECT_EQ(lang.GetText("Game_Score"), "Score"); // until the screen closes
    lang.LoadLocalizedText();
    EXPECT_EQ(lang.GetText("Game_Score"), "分數");
}

// Each step of the search may find nothing, the canvas, the child or the label. The fixed answer
// then turns a missing part into a readable mismatch instead of a null access.
std::string labelText(engine::World& world, std::string_view path) {
    engine::SceneObject* canvas = world.FindWithTag("UICanvasPlayUI");
    engine::SceneObject* object = canvas != nullptr ? canvas->FindChild(path) : nullptr;
    auto* label = object != nullptr ? object->GetComponent<engine::Label>() : nullptr;
    return label != nullptr ? label->Text() : "(no label)";
}

TEST_F(LangTest, TheGameScreenLabelsSpeakTheLanguageOfEachMode) {
    Choose(id(LangType::Ko));
    for (const bool moves : {true, false}) {
        // A new world for each mode, so the moves layout is not found again when the time layout
        // is checked. The component types are registered before the part is instantiated from its
        // template.
        engine::World world(ZT_TEST_ASSETS_DIR);
        RegisterGameSceneComponents(world.Templates());
        engine::SceneObject& canvas = world.CreateObject("UICanvasPlayUI");
        canvas.SetTag("UICanvasPlayUI");
        const char* part = moves ? "Common/UI/UIPlay" : "Common/UI/UIPlay_Time";
        engine::SceneObject* play = world.Instantiate(part, &canvas);
        ASSERT_NE(play, nullptr);
        // The path starts with the name the instance actually got, so it fits both layouts.
        const std::string root = play->Name() + "/Top/";

        // Starts after the part has been built, so the line counts below refer to
        // SetGameScreenLabels alone.
        test::LogCapture log;
        SetGameScreenLabels(world, moves);
        EXPECT_EQ(labelText(world, root + "ScoreLabel"), "점수");
        EXPECT_EQ(labelText(world, root + "LevelLabel"), "레벨");
        // The label carries the name of the font family, which differs from the
        // "NotoSansCJKjp-Regular SDF" that GetFontName returns for the same language.
        EXPECT_EQ(canvas.FindChild(root + "ScoreLabel")->GetComponent<engine::Label>()->font.family,
                  "Noto Sans CJK JP");
        if (moves) {
            EXPECT_EQ(labelText(world, root + "MovesLabel"), "이동");
            // The coins display shows an icon, not a label: said once, nothing else touched.
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains("CoinsLabel"));
        } else {
            // Time mode has a goal label in place of the moves label, and there nothing is
            // reported as missing.
            EXPECT_EQ(labelText(world, root + "GoalLabel"), "다음 레벨까지");
            EXPECT_TRUE(log.Lines().empty());
        }
        world.Shutdown();
    }
}

TEST_F(LangTest, SetLabelGivesTextWithLineBreaksAndTheLanguagesFont) {
    engine::World world;
    engine::Label& label = world.CreateObject("Message").AddComponent<engine::Label>();
    Choose(id(LangType::Ja)).SetLabel(label, "TM_Time_TimeLimit");
    // The escape sequence in the file has become a real line break, so callers of SetLabel need
    // not convert the text themselves.
    EXPECT_EQ(label.Text(), "制限時間は60秒。\n急いで！");
    EXPECT_EQ(label.font.family, "Noto Sans CJK JP");

    // Uses the same label again, so text and font have to replace the Japanese ones. For Arabic
    // the writing direction is set as well, or the line would run from left to right.
    Choose(id(LangType::Ar)).SetLabel(label, "Play");
    EXPECT_EQ(label.Text(), "العب");
    EXPECT_EQ(label.font.direction, engine::Font::Direction::RightToLeft);
}

// Only Arabic reads from the right, and the displays learn it through the installed services
// (the rows that mirror do not see Lang); with no Lang they read from the left.
TEST_F(LangTest, OnlyArabicReadsFromTheRight) {
    for (std::int32_t langId = 0; langId < Lang::langMax; ++langId) {
        SCOPED_TRACE(langId);
        Lang& lang = Choose(langId);
        EXPECT_EQ(lang.IsRightToLeft(), langId == id(LangType::Ar));
        EXPECT_EQ(UiRightToLeft(), langId == id(LangType::Ar));
    }
    Lang::ResetInstance();
    EXPECT_FALSE(UiRightToLeft());
}

} // namespace
} // namespace zt
