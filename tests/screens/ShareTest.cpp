// Sharing from the game-over screen: the results card and its photograph, the text of the
// share, the share panel's three ways out (clipboard, pictures folder, viewer) and the copy into
// the pictures folder that never replaces a picture.

#include "engine/Clipboard.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteArt.h"
#include "platform/Files.h"
#include "screens/GameOverStage.h"
#include "screens/UIBestBadge.h"
#include "screens/UIShareImage.h"
#include "screens/UISharePanel.h"
#include "services/Capture.h"
#include "services/Lang.h"
#include "services/PicturesFolder.h"
#include "services/ShareController.h"
#include "services/ShareSheet.h"
#include "services/UiServices.h"
#include "services/WebPage.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

#include <filesystem>
#include <sys/stat.h>

namespace zt::test {
namespace {

// Follows a share from the tap on the game-over screen to its end. The tap puts up a card, the
// card is photographed and closes, and a ShareRequest with text, link and image path goes to the
// registered IShareSheet, or to a UISharePanel when none is set. The recorders here register
// themselves in global slots and keep what they are given, so a test looks at the request instead
// of a panel. The tests without the fixture call the naming, copying and card code directly, with
// fixed inputs.
class RecordingSheet : public IShareSheet {
public:
    // The object is the registration: shares reach it from here until its destructor clears the
    // slot. The destructor sets null, not the sheet that was there before, so two of these must
    // not be nested.
    RecordingSheet() { SetShareSheet(this); }
    ~RecordingSheet() override { SetShareSheet(nullptr); }
    void Open(engine::World& world, const ShareRequest& request) override {
        (void)world;
        requests.push_back(request);
    }
    std::vector<ShareRequest> requests;
};

// A drawing device whose photographs are one flat colour, written as a few bytes: enough for
// the share to have a picture to wait for.
class FlatRenderer : public engine::Renderer {
public:
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Clear(engine::Color) override {}
    void FillPolygon(std::span<const engine::Vec2>, engine::Color) override {}
    void FillCircle(engine::Vec2, float, engine::Color) override {}
    void DrawSprite(std::string_view, std::span<const engine::MeshVertex>,
                    engine::BlendMode) override {}
    void DrawLineStrip(std::span<const engine::LinePoint>) override {}
    void DrawText(const engine::TextBlock&) override {}
    engine::Vec2 MeasureText(const engine::TextBlock& block) override {
        return {block.pixelSize * 0.5f * static_cast<float>(block.text.size()), block.pixelSize};
    }
    void SetClip(const engine::PixelRect*) override {}
    void ApplyEffect(engine::ImageEffect) override {}
    void ReleaseEffect(engine::ImageEffect) override {}
    engine::PixelImage ReadPixels(const engine::PixelRect& area) override {
        return engine::PixelImage(area.width, area.height);
    }
    int width = 0;
    int height = 0;
};

class FlatPictures : public engine::RenderDevice {
public:
    explicit FlatPictures(engine::ScreenSize screen) {
        renderer.width = screen.width;
        renderer.height = screen.height;
        engine::SetRenderDevice(this);
    }
    ~FlatPictures() override { engine::SetRenderDevice(nullptr); }
    engine::Renderer& CaptureRenderer(int) override { return renderer; }
    bool WriteImage(const engine::PixelImage& image, const std::string& path) override {
        return !image.Empty() && platform::WriteFileAtomic(path, "a photograph");
    }
    FlatRenderer renderer;
};

class RecordingClipboard : public engine::Clipboard {
public:
    // Works as RecordingSheet does, so the block it is declared in decides how long there is a
    // clipboard.
    RecordingClipboard() { engine::SetClipboard(this); }
    ~RecordingClipboard() override { engine::SetClipboard(nullptr); }
    bool SetText(const std::string& text) override {
        texts.push_back(text);
        return true;
    }
    std::vector<std::string> texts;
};

class Share : public ::testing::Test {
protected:
    void SetUp() override {
        screen = game.endGame();
        ASSERT_NE(screen, nullptr);
        game.stage.Step(40);
    }
    engine::World& world() { return game.stage.world; }
    bool blurOn() { return engine::Camera::Main(world())->BlurOn(); }

    GameOverStage game;
    UIGameOverController* screen = nullptr;
};

TEST_F(Share, TheTextNamesTheWayOfPlayingTheScoreAndTheLevelWithoutDigitGrouping) {
    struct Case {
        std::int32_t mode;
        std::int32_t score;
        std::int32_t level;
        const char* text;
    };
    for (const Case c : {
             Case{0, 6, 1, "Moves (easy) Score: 6 Level: 1\n#Zentarow"},
             Case{1, 1234, 7, "Moves (hard) Score: 1234 Level: 7\n#Zentarow"},
             Case{2, 1234567, 12, "Time attack Score: 1234567 Level: 12\n#Zentarow"},
             Case{5, 1234, 7, " Score: 1234 Level: 7\n#Zentarow"},
             Case{-1, 0, 0, " Score: 0 Level: 0\n#Zentarow"},
         }) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(ShareText(c.mode, c.score, c.level), c.text);
    }
}

TEST_F(Share, TheResultsCardIsPhotographedASecondLaterThenClosesAndTheSheetGetsTheShare) {
    RecordingSheet sheet;
    FlatPictures device(game.stage.screen);
    screen->TapShareButton();
    screen->TapShareButton(); // locked
    screen->TapBestShotButton();
    game.stage.Step();
    ASSERT_TRUE(screen->IsShareImageShown());
    EXPECT_FALSE(screen->IsBestShotShown());
    ASSERT_NE(screen->ShareImageView(), nullptr);
    EXPECT_FALSE(blurOn());
    EXPECT_EQ(world().FindWithTag("PanelGameOverFame"), nullptr);
    EXPECT_FALSE(screen->Badge()->Object().ActiveSelf());
    game.stage.Step(FramesFor(UIGameOverController::PhotographWait) - 3);
    EXPECT_TRUE(sheet.requests.empty()) << "the sheet waits for the photograph";

    const int closed = game.stage.StepUntil([&] { return !screen->IsShareImageShown(); }, 100);
    EXPECT_EQ(closed, 2);
    game.stage.Step(2);
    EXPECT_EQ(screen->ShareImageView(), nullptr);
    EXPECT_TRUE(blurOn());
    EXPECT_NE(world().FindWithTag("PanelGameOverFame"), nullptr);
    EXPECT_TRUE(screen->Badge()->Object().ActiveSelf());
    ASSERT_EQ(sheet.requests.size(), 1u);
    EXPECT_EQ(sheet.requests[0].text, "Moves (easy) Score: 6 Level: 1\n#Zentarow");
    EXPECT_EQ(sheet.requests[0].link, "url");
    EXPECT_EQ(sheet.requests[0].imagePath, platform::DataFolder() + "/ShareImage.jpg");

    // The best shot opens alone and locks Share while it is open; its own Share opens the sheet.
    game.stage.Step(FramesFor(1.0f));
    screen->TapBestShotButton();
    screen->TapShareButton();
    game.stage.Step(FramesFor(2.0f));
    EXPECT_TRUE(screen->IsBestShotShown());
    EXPECT_FALSE(screen->IsShareImageShown());
    EXPECT_EQ(sheet.requests.size(), 1u) << "no sheet over the best shot until it is asked for";
    engine::SceneObject* share = screen->BestShotView()->FindChild("Share");
    ASSERT_NE(share, nullptr);
    share->GetComponent<engine::Button>()->Click();
    game.stage.Step(2);
    EXPECT_EQ(sheet.requests.size(), 2u);
    EXPECT_TRUE(screen->IsBestShotShown()) << "the best shot stays under its sheet";
    EXPECT_TRUE(share->ActiveSelf()) << "its buttons are back after the photograph";
}

TEST_F(Share, APhotographThatFailsSharesNothingAndLeavesNoEarlierPicture) {
    RecordingSheet sheet;
    ASSERT_TRUE(platform::WriteFileAtomic(ShareController::ImagePath(), "an earlier photograph"));
    engine::SpriteArt::SetPicture(std::string(Capture::kPictureSprite), engine::PixelImage(4, 4));
    LogCapture log;
    // No drawing device: nothing can be taken.
    screen->TapShareButton();
    game.stage.Step(FramesFor(UIGameOverController::PhotographWait) + 3);
    EXPECT_FALSE(screen->IsShareImageShown());
    EXPECT_TRUE(sheet.requests.empty());
    EXPECT_FALSE(platform::FileExists(ShareController::ImagePath()));
    const engine::PixelImage* picture = engine::SpriteArt::Find(Capture::kPictureSprite);
    EXPECT_TRUE(picture == nullptr || picture->Empty());
    std::size_t told = 0;
    for (const std::string& line : log.Lines()) {
        told += line.find("captur") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(told, 1u) << "one line says why";

    // The best shot's Share likewise.
    screen->TapBestShotButton();
    game.stage.Step();
    screen->ShareBestShot();
    game.stage.Step(2);
    EXPECT_TRUE(sheet.requests.empty());
}

TEST(ShareBadge, TheNewBestBadgeStaysHiddenWhileACardIsOpen) {
    // This game's 6 points are a new best; a card opened before the background stands keeps the
    // badge from popping over it, and closing the card shows it.
    GameOverStage fresh;
    FlatPictures device(fresh.stage.screen);
    UIGameOverController* opened = fresh.endGame();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->IsNewBest());
    for (const bool bestShot : {false, true}) {
        SCOPED_TRACE(bestShot);
        if (bestShot) {
            fresh.stage.Step(FramesFor(2.0f));
            opened->TapBestShotButton();
        } else {
            opened->TapShareButton();
        }
        for (int frame = 0; frame < FramesFor(0.9f); ++frame) {
            fresh.stage.Step();
            ASSERT_FALSE(opened->Badge()->Object().ActiveInHierarchy()) << frame;
        }
        if (bestShot) {
            opened->CloseUIBestShot();
        } else {
            fresh.stage.StepUntil([&] { return !opened->IsShareImageShown(); }, 100);
        }
        fresh.stage.Step();
        EXPECT_TRUE(opened->Badge()->Object().ActiveInHierarchy());
    }
}

TEST_F(Share, TheBackKeyClosesTheSharePanelBeforeItLeavesTheScreen) {
    FlatPictures device(game.stage.screen);
    screen->TapShareButton();
    ASSERT_GT(game.stage.StepUntil([&] { return world().FindComponent<UISharePanel>(); }, 100), 0);
    game.stage.PressBackKey();
    game.stage.Step(2);
    EXPECT_EQ(world().FindComponent<UISharePanel>(), nullptr);
    EXPECT_FALSE(screen->IsTapped(UIGameOverController::ButtonType::Menu));
}

TEST_F(Share, ThePanelSharesCopiesTheTextSavesTheImageAndOpensIt) {
    ScopedEnvironment environment;
    TemporaryDataFolder pictures;
    environment.Set("XDG_PICTURES_DIR", pictures.Path().c_str());
    std::vector<std::string> opened;
    const WebPageOpener previous = SetWebPageOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    FlatPictures device(game.stage.screen);

    screen->TapShareButton();
    ASSERT_GT(game.stage.StepUntil([&] { return world().FindComponent<UISharePanel>(); }, 100), 0);
    UISharePanel* panel = world().FindComponent<UISharePanel>();
    auto status = [&] { return LabelText(panel->Object().FindChild("Status")); };
    auto press = [&](const char* button) {
        panel->Object().FindChild(button)->GetComponent<engine::Button>()->Click();
    };
    EXPECT_EQ(LabelText(panel->Object().FindChild("Text")), "Moves (easy) Score: 6 Level: 1");
    EXPECT_EQ(LabelText(panel->Object().FindChild("HashTag")), "#Zentarow");

    press("CopyText"); // no clipboard in this run
    EXPECT_EQ(status(), "That did not work");
    {
        RecordingClipboard clipboard;
        press("CopyText");
        EXPECT_EQ(clipboard.texts, std::vector<std::string>{panel->Request().text});
        EXPECT_EQ(status(), "Copied to the clipboard");
    }

    press("SaveImage");
    press("SaveImage");
    EXPECT_EQ(status(), "Saved in your pictures");
    // The main button does both at once.
    EXPECT_EQ(LabelText(panel->Object().FindChild("Share/Label")), "Share");
    press("Share"); // no clipboard: the picture alone
    EXPECT_EQ(status(), "Saved in your pictures");
    {
        RecordingClipboard clipboard;
        press("Share");
        EXPECT_EQ(clipboard.texts, std::vector<std::string>{panel->Request().text});
        EXPECT_EQ(status(), "Picture saved, text copied");
    }
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(pictures.Path() + "/Zentarow")) {
        saved.push_back(entry.path().string());
        EXPECT_EQ(platform::ReadFileBytes(entry.path().string()), "a photograph");
    }
    EXPECT_EQ(saved.size(), 4u);

    press("Open");
    EXPECT_EQ(opened, std::vector<std::string>{ShareController::ImagePath()});
    press("Close");
    game.stage.Step();
    EXPECT_EQ(world().FindComponent<UISharePanel>(), nullptr);
    SetWebPageOpener(previous);
}

TEST(SharePictures, ACopyNeverReplacesAPictureAndAMissingImageSavesNothing) {
    TemporaryDataFolder folder;
    const std::string image = folder.File("ShareImage.jpg");
    ASSERT_TRUE(platform::WriteFileAtomic(image, "first"));
    const std::string pictures = folder.File("Pictures/Zentarow");
    const std::time_t now = 1798160000; // one second, three copies
    // The image is rewritten after this first copy, so the bytes tell whether a later copy
    // replaced it. With the same second each time, the name is taken from the second copy on, and
    // -2 and then -3 go before the extension.
    const auto a = SaveSharedPicture(image, pictures, now);
    ASSERT_TRUE(platform::WriteFileAtomic(image, "second"));
    const auto b = SaveSharedPicture(image, pictures, now);
    const auto c = SaveSharedPicture(image, pictures, now);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(std::filesystem::path(*a).filename().string().rfind("Zentarow-20", 0), 0u);
    EXPECT_EQ(std::filesystem::path(*b).stem().string(),
              std::filesystem::path(*a).stem().string() + "-2");
    EXPECT_EQ(std::filesystem::path(*c).stem().string(),
              std::filesystem::path(*a).stem().string() + "-3");
    EXPECT_EQ(std::filesystem::path(*a).extension(), ".jpg");
    EXPECT_EQ(platform::ReadFileBytes(*a), "first");
    EXPECT_EQ(platform::ReadFileBytes(*b), "second");
    // Nothing half-written is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures),
                            std::filesystem::directory_iterator()),
              3);

    EXPECT_FALSE(SaveSharedPicture(folder.File("none.jpg"), pictures, now));
    EXPECT_FALSE(SaveSharedPicture(image, "", now));

    std::tm moment{};
    // The year counts from 1900 and the month from 0, so 126 and 11 become 2026 and 12. Hour 1 is
    // padded to 01, which gives 013045 for the time.
    moment.tm_year = 126;
    moment.tm_mon = 11;
    moment.tm_mday = 25;
    moment.tm_hour = 1;
    moment.tm_min = 30;
    moment.tm_sec = 45;
    EXPECT_EQ(SharedPictureName(moment, ".jpg"), "Zentarow-2026-12-25-013045.jpg");
}

TEST(SharePictures, ASavedPictureHasTheModeTheUsersUmaskGives) {
    TemporaryDataFolder folder;
    const std::string image = folder.File("ShareImage.jpg");
    ASSERT_TRUE(platform::WriteFileAtomic(image, "a photograph"));
    const mode_t before = umask(0);
    for (const auto& [mask, mode] :
         {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {002, 0664}}) {
        SCOPED_TRACE(mask);
        umask(mask);
        const auto saved = SaveSharedPicture(image, folder.File("Pictures"), 1798160000);
        ASSERT_TRUE(saved);
        struct stat status {};
        ASSERT_EQ(stat(saved->c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, mode);
    }
    umask(before);
}

TEST(SharePictures, ThePicturesFolderFollowsTheEnvironment) {
    ScopedEnvironment environment;
    environment.Set("XDG_PICTURES_DIR", "/pictures");
    environment.Set("HOME", "/home/player");
    EXPECT_EQ(SharedPicturesFolder(), "/pictures/Zentarow");
    // A null value removes the variable. The lookup then falls back to HOME and has to add
    // Pictures itself.
    environment.Set("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(SharedPicturesFolder(), "/home/player/Pictures/Zentarow");
    environment.Set("HOME", nullptr);
    EXPECT_EQ(SharedPicturesFolder(), "");
}

TEST(ShareImageCard, ItShowsThePieceAndTheWayOfPlayingOnceInThePlayersLanguage) {
    struct Case {
        Lang::LangType language;
        PlayTypeMode mode;
        std::int32_t maxType; // element type less one
        bool dot;
        const char* way;
        const char* score;
        const char* level;
    };
    using enum Lang::LangType;
    for (const Case c :
         {Case{En, PlayTypeMode::MovesEasy, 0, true, "Moves (easy)", "Score", "Level"},
          Case{En, PlayTypeMode::MovesHard, 6, false, "Moves (hard)", "Score", "Level"},
          Case{En, PlayTypeMode::MovesHard, 3, true, "Moves (hard)", "Score", "Level"},
          Case{En, PlayTypeMode::Time, 1, true, "Time attack", "Score", "Level"},
          Case{Ja, PlayTypeMode::MovesEasy, 0, true, "手数モード（イージー）", "スコア", "レベル"},
          Case{Ja, PlayTypeMode::Time, 1, true, "タイムアタック", "スコア", "レベル"}}) {
        SCOPED_TRACE(c.way);
        SCOPED_TRACE(c.maxType);
        GameStage stage{PlayType::Easy, PlayMode::MovesMode};
        ConfigDataController::Instance().SetLangId(static_cast<std::int32_t>(c.language));
        ASSERT_TRUE(ConfigDataController::Instance().SaveData());
        stage.Open();
        engine::SceneObject* card = stage.world.Instantiate("Common/UI/UIShareImage");
        ASSERT_NE(card, nullptr);
        card->GetComponent<UIShareImage>()->SetUI(c.mode, 1234567, 12, 1654, c.maxType);
        EXPECT_EQ(card->FindChild("MaxBall")->ActiveSelf(), c.dot);
        EXPECT_EQ(card->FindChild("MaxCube")->ActiveSelf(), !c.dot);
        for (const auto& [part, text] : std::vector<std::pair<std::string, std::string>>{
                 {"PlayMode", c.way}, {"Score", "1,234,567"}, {"Level", "12"}, {"Max", "1,654"}}) {
            EXPECT_EQ(LabelText(card->FindChild(part)), text) << part;
            EXPECT_EQ(LabelText(card->FindChild(part + "Shadow")), text) << part;
        }
        // Every number has its caption.
        EXPECT_EQ(LabelText(card->FindChild("ScoreCaption")), c.score);
        EXPECT_EQ(LabelText(card->FindChild("LevelCaption")), c.level);
        EXPECT_EQ(LabelText(card->FindChild("MaxCaption")), UiText("Share_Largest"));
        EXPECT_EQ(ShareText(ToInt(c.mode), 6, 1).rfind(std::string(c.way) + " ", 0), 0u)
            << "the share's text speaks the same language";
    }
}

TEST(CaptureRect, TheCardsAreTakenCentredAtTheCaptureRatio) {
    // The width is 0.9 of 1000, so 900, and the height is 900 times 1.3, so 1170. Half of what is
    // left over goes on each side: (1000 - 900) / 2 = 50 and (2000 - 1170) / 2 = 415.
    EXPECT_EQ(CenteredCaptureRect(1000, 2000, 0.9f, 1.3f), (engine::PixelRect{50, 415, 900, 1170}));
    EXPECT_EQ(CenteredCaptureRect(1000, 2000, 0.9f, 0.56f), (engine::PixelRect{50, 748, 900, 504}));
    EXPECT_EQ(Capture::PathFor("/data/ShareImage", Capture::Format::JPG), "/data/ShareImage.jpg");
    EXPECT_EQ(Capture::PathFor("/data/ShareImage", Capture::Format::PNG), "/data/ShareImage.png");
}

} // namespace
} // namespace zt::test
