// The board as a player sees it, from its pixels, in every theme: the refill slides out from
// behind the board's top edge rather than across the goal rings above it, and a met goal shows
// a tick rather than a bare "0".
//
// Set ZT_SCREEN_LOOK_DIR to a folder to keep the pictures the checks looked at, and
// ZT_SCREEN_LOOK_LANGUAGE (a language number, 1 Japanese, 11 Arabic) to look in another language.

#include "ScreenLook.h"
#include "board/MatrixData.h"
#include "engine/render/Image.h"
#include "play/PlayerData.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ElementController.h"
#include "presentation/PositionInfo.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zt::test {
namespace {

constexpr engine::ScreenSize Phone{640, 1136};

const char* themeName(std::int32_t theme) {
    static const char* const names[] = {"candy", "space", "black"};
    return names[theme];
}

void keep(const engine::PixelImage& image, const std::string& name) {
    if (const char* dir = std::getenv("ZT_SCREEN_LOOK_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(
            engine::sdl::SaveImage(image, (std::filesystem::path(dir) / (name + ".png")).string()));
    }
}

engine::Pixel pixelOf(engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

class BoardLook : public ::testing::TestWithParam<std::int32_t> {
protected:
    void SetUp() override {
        std::int32_t language = 0;
        if (const char* text = std::getenv("ZT_SCREEN_LOOK_LANGUAGE")) {
            language = std::atoi(text);
        }
        stage = std::make_unique<ScreenStage>(GetParam(), language, Phone);
        ConfigDataController& config = ConfigDataController::Instance();
        const std::int32_t end = ToInt(TutorialStatus::End);
        config.SetTutorialStatus(PlayType::Easy, PlayMode::MovesMode, end, end);
        EXPECT_TRUE(config.SaveData());
        SceneParameter& parameter = SceneParameter::Instance();
        parameter.PlayType(ToInt(PlayType::Easy));
        parameter.PlayMode(ToInt(PlayMode::MovesMode));
        parameter.AutoPlay(ToInt(AutoPlay::Manual));
        stage->Frames(1);
        ASSERT_TRUE(stage->world.LoadScene("Game"));
        stage->Seconds(1.5f);
        player = stage->world.FindComponent<PlayerData>();
        ASSERT_NE(player, nullptr);
    }

    // The frame as it stands.
    engine::PixelImage draw() {
        engine::sdl::SdlRenderer& out = stage->drawer->Output();
        out.BeginFrame();
        engine::DrawWorld(stage->world, out);
        engine::PixelImage image = out.ReadPixels({0, 0, Phone.width, Phone.height});
        out.EndFrame();
        return image;
    }

    // Resolves the board's best path as a finger would.
    void playBestPath() {
        MatrixData& matrix = player->Matrix();
        ASSERT_TRUE(matrix.SearchBestPath(matrix, PlayerData::SearchDepth));
        ASSERT_FALSE(matrix.BestPath.empty());
        const std::vector<PathElement> path = matrix.BestPath.front().PathList;
        ASSERT_GE(path.size(), 3u);
        ASSERT_TRUE(player->BeginTouchScreen(path[0].Row, path[0].Col, path[0].ElementType));
        for (std::size_t i = 1; i < path.size(); ++i) {
            ASSERT_TRUE(player->MoveTouchScreen(path[i].Row, path[i].Col, path[i].ElementType));
        }
        player->EndTouchScreen();
    }

    // The pixel row of the board's top edge: half a row above the top row's centres.
    int boardTopRow() const {
        const Point3 top = PositionInfo::GetPositionRowCol(1, 1);
        const engine::Camera* camera = engine::Camera::Main(stage->world);
        const engine::Vec3 at = camera->ViewFor(Phone).WorldToScreen(
            {top.x, top.y + PositionInfo::DurationRow * 0.5f, top.z});
        return static_cast<int>(std::lround(at.y));
    }

    std::unique_ptr<ScreenStage> stage;
    PlayerData* player = nullptr;
};

// Every frame of the refill is drawn twice, with and without the pieces falling in: wherever
// the two differ, a falling piece was drawn, and none of that may lie above the board's edge.
TEST_P(BoardLook, RefilledPiecesAppearFromBehindTheBoardsTopEdge) {
    const int edge = boardTopRow();
    playBestPath();
    int framesWithAPieceAboveTheEdge = 0;
    int pixelsAboveTheEdge = 0;
    bool kept = false;
    for (int frame = 0; frame < 40; ++frame) {
        stage->Frames(1);
        std::vector<engine::SceneObject*> falling;
        bool aboveTheEdge = false;
        engine::ForEachActiveObject(stage->world, [&](engine::SceneObject& object) {
            const auto* view = object.GetComponent<ElementController>();
            if (view != nullptr && view->ShouldMove()) {
                falling.push_back(&object);
                const engine::Vec3 at = engine::Camera::Main(stage->world)
                                            ->ViewFor(Phone)
                                            .WorldToScreen(object.WorldPosition());
                aboveTheEdge = aboveTheEdge || at.y < static_cast<float>(edge);
            }
            return true;
        });
        if (!aboveTheEdge) {
            continue;
        }
        ++framesWithAPieceAboveTheEdge;
        const engine::PixelImage with = draw();
        for (engine::SceneObject* object : falling) {
            object->SetActive(false);
        }
        const engine::PixelImage without = draw();
        for (engine::SceneObject* object : falling) {
            object->SetActive(true);
        }
        for (int y = 0; y < edge; ++y) {
            for (int x = 0; x < Phone.width; ++x) {
                const engine::Pixel a = with.At(x, y);
                const engine::Pixel b = without.At(x, y);
                pixelsAboveTheEdge += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
            }
        }
        if (!kept) {
            keep(with, std::string("refill_") + themeName(GetParam()));
            kept = true;
        }
    }
    EXPECT_GT(framesWithAPieceAboveTheEdge, 0) << "no piece fell in from above the board";
    EXPECT_EQ(pixelsAboveTheEdge, 0);
}

// A goal met in front of the player pops a tick up in its place, with a burst about the ring;
// the number, a bare "0" by then, is gone. The next level brings the number back.
TEST_P(BoardLook, AMetGoalShowsATickInsteadOfAZero) {
    std::vector<CircleSliderController*> sliders;
    engine::ForEachActiveObject(stage->world, [&](engine::SceneObject& object) {
        if (auto* slider = object.GetComponent<CircleSliderController>()) {
            sliders.push_back(slider);
        }
        return true;
    });
    ASSERT_EQ(sliders.size(), 4u);
    CircleSliderController& met = *sliders[1];
    const float seconds = met.SendPoints(static_cast<std::int32_t>(met.DisplayValue()) + 10);
    stage->Seconds(CircleSliderController::kStartDelay + seconds);
    ASSERT_TRUE(stage->FramesUntil([&] { return met.DisplayValue() <= 0.0f; }, 10));
    stage->Frames(2);
    keep(draw(), std::string("goal_burst_") + themeName(GetParam()));
    stage->Seconds(1.0f);
    EXPECT_TRUE(met.ShowsFinished());
    const ScreenShot shot = stage->Capture(&met.Object());
    keep(shot.image, std::string("goal_met_") + themeName(GetParam()));
    EXPECT_TRUE(shot.labels.empty())
        << "the met goal still shows \"" << shot.labels[0].text << "\"";
    // The tick stands out from its disc: the mark is drawn, not an empty ring.
    const engine::Image* disc =
        met.Object().FindChild("Done/Mark/Disc")->GetComponent<engine::Image>();
    const engine::Image* tick =
        met.Object().FindChild("Done/Mark/TickLong")->GetComponent<engine::Image>();
    EXPECT_GE(ContrastRatio(pixelOf(disc->color), pixelOf(tick->color)), 3.0);
    for (CircleSliderController* other : sliders) {
        EXPECT_EQ(other->ShowsFinished(), other == &met);
    }

    met.SetGoalValue(200);
    stage->Frames(1);
    EXPECT_FALSE(met.ShowsFinished());
    const ScreenShot next = stage->Capture(&met.Object());
    ASSERT_EQ(next.labels.size(), 1u);
    EXPECT_EQ(next.labels[0].text, "200");
}

INSTANTIATE_TEST_SUITE_P(Themes, BoardLook, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(themeName(info.param)); });

} // namespace
} // namespace zt::test
