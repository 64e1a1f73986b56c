// Photographs of the game: the capture of a camera into PNG or JPEG files, each the size of its
// rectangle, and the share card the game-over screen photographs into the data folder, exactly
// the card and at least 1080 pixels wide.

#include "services/Capture.h"

#include "engine/render/Image.h"
#include "engine/render/PackedPixel.h"
#include "engine/render/SpriteArt.h"
#include "engine/sdl/OffscreenDrawer.h"
#include "platform/Files.h"
#include "presentation/PositionInfo.h"
#include "screens/GameOverStage.h"
#include "screens/UISharePanel.h"
#include "services/ShareController.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace zt::test {
namespace {

// Width and height from the file's header: a PNG's IHDR, or a JPEG's first start-of-frame.
std::optional<std::pair<int, int>> imageSize(const std::string& path) {
    const std::optional<std::string> bytes = platform::ReadFileBytes(path);
    // The PNG branch reads up to byte 23, the last byte of the height, so a shorter file is turned
    // away first.
    if (!bytes || bytes->size() < 24) {
        return std::nullopt;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
    // Both formats store sizes with the high byte first: bytes 1 and 65 give 321.
    auto be16 = [&](std::size_t i) { return (b[i] << 8) | b[i + 1]; };
    auto be32 = [&](std::size_t i) { return (be16(i) << 16) | be16(i + 2); };
    if (bytes->compare(1, 3, "PNG") == 0) {
        return std::make_pair(be32(16), be32(20));
    }
    // Starts behind the two-byte start-of-image marker. The bound keeps the farthest read, byte i
    // + 8, inside the file.
    for (std::size_t i = 2; i + 9 < bytes->size();) {
        if (b[i] != 0xFF) {
            return std::nullopt;
        }
        const int marker = b[i + 1];
        if (marker >= 0xC0 && marker <= 0xC3) {
            // Marker, length and precision take five bytes, then the height comes before the
            // width, so the two are read in reverse order to fill the pair.
            return std::make_pair(be16(i + 7), be16(i + 5));
        }
        // A segment's length counts its own two bytes but not the marker's two: a length of 16
        // moves 18 bytes on.
        i += 2 + static_cast<std::size_t>(be16(i + 2));
    }
    return std::nullopt;
}

class Photograph : public ::testing::Test {
protected:
    void SetUp() override {
        drawer = engine::sdl::OffscreenDrawer::Create(game.stage.screen);
        ASSERT_NE(drawer, nullptr);
    }
    // Declared before the drawer, so it is destroyed after the drawer made from its screen.
    GameOverStage game;
    std::unique_ptr<engine::sdl::OffscreenDrawer> drawer;
};

TEST_F(Photograph, TakeWritesTheRectangleWithTheFormatsExtension) {
    engine::Camera* camera = engine::Camera::Main(game.stage.world);
    ASSERT_NE(camera, nullptr);
    // Width and height differ and are odd, so swapped or rounded sizes would fail the comparison.
    const engine::PixelRect rect{40, 100, 321, 123};
    const std::string file = game.stage.folder.File("Shot");
    for (const auto& [format, extension] :
         {std::pair{Capture::Format::JPG, ".jpg"}, std::pair{Capture::Format::PNG, ".png"}}) {
        SCOPED_TRACE(extension);
        ASSERT_TRUE(Capture::Take(*camera, rect, file, false, format));
        EXPECT_EQ(imageSize(file + extension), std::make_pair(rect.width, rect.height));
    }
    // A second photograph replaces the first.
    ASSERT_TRUE(Capture::Take(*camera, {0, 0, 64, 32}, file, true, Capture::Format::PNG));
    EXPECT_EQ(imageSize(file + ".png"), std::make_pair(64, 32));
}

TEST_F(Photograph, TheShareCardIsTakenIntoTheDataFoldersShareImage) {
    UIGameOverController* screen = game.endGame();
    ASSERT_NE(screen, nullptr);
    game.stage.Step(40);
    const std::string image = ShareController::ImagePath();
    EXPECT_EQ(image, game.stage.folder.File("ShareImage.jpg"));
    platform::RemoveFile(image);
    screen->TapShareButton();
    game.stage.Step();
    engine::SceneObject* card = screen->ShareImageView()->FindChild("Card");
    const engine::Vec2 cardSize = card->GetComponent<engine::Image>()->size;
    const engine::Color cardColor = card->GetComponent<engine::Image>()->color;
    game.stage.Step(FramesFor(UIGameOverController::PhotographWait) + 1);

    // Exactly the card, at its shape, wide enough for any share target.
    const std::optional<std::pair<int, int>> size = imageSize(image);
    ASSERT_TRUE(size);
    EXPECT_GE(size->first, Capture::kShareWidth);
    EXPECT_NEAR(static_cast<float>(size->second) / static_cast<float>(size->first),
                cardSize.y / cardSize.x, 0.01f);
    const engine::PixelImage* taken = engine::SpriteArt::Find(Capture::kPictureSprite);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(std::make_pair(taken->width, taken->height), *size);
    // Every pixel of its edges is the card's own: no sliver of the board around it.
    const engine::Pixel expected = engine::ToPixel(cardColor);
    auto near = [](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) <= 3; };
    int strays = 0;
    for (int x = 0; x < taken->width; ++x) {
        for (int y = 0; y < taken->height; ++y) {
            if (x != 0 && y != 0 && x != taken->width - 1 && y != taken->height - 1) {
                continue;
            }
            const engine::Pixel p = taken->pixels[static_cast<std::size_t>(y * taken->width + x)];
            strays +=
                near(p.r, expected.r) && near(p.g, expected.g) && near(p.b, expected.b) ? 0 : 1;
        }
    }
    EXPECT_EQ(strays, 0);
    ASSERT_GT(
        game.stage.StepUntil([&] { return game.stage.world.FindComponent<UISharePanel>(); }, 100),
        0);
    engine::SceneObject* picture =
        game.stage.world.FindComponent<UISharePanel>()->Object().FindChild("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->ActiveSelf());
    const auto* shown = picture->GetComponent<engine::Image>();
    EXPECT_EQ(shown->sprite, Capture::kPictureSprite);
    EXPECT_NEAR(shown->size.y / shown->size.x, cardSize.y / cardSize.x, 0.01f);
}

} // namespace
} // namespace zt::test
