// The game scene on every shape of screen: the board is drawn large, whole and uncovered, and a
// finger on a cell's drawn centre traces that cell.

#include "GameStage.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/WorldDrawing.h"
#include "presentation/CircleSliderController.h"
#include "presentation/ScreenLayout.h"

#include <algorithm>

namespace zt::test {
namespace {

struct Rect {
    float left, top, right, bottom; // pixels, y down

    bool Overlaps(const Rect& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

Rect around(engine::Vec2 centre, float halfWidth, float halfHeight) {
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
            centre.y + halfHeight};
}

struct Shape {
    int width;
    int height;
    ScreenLayout::Arrangement arrangement;
    // The least distance between neighbouring cell centres, as a share of the screen's shorter
    // side: what a player needs to hit a cell with a finger or a pointer without squinting.
    float leastPitch;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.width << " x " << shape.height;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        stage.screen = {GetParam().width, GetParam().height};
        stage.Open();
        stage.SetBoard(RedPathBoard);
        stage.Step();
    }
    void TearDown() override { PositionInfo::SetScreenSize(320, 568); }

    Rect cellRect(int row, int col) const {
        const float half = pitch() / 2.0f;
        return around(stage.ScreenPointOfCell(row, col), half, half);
    }
    float pitch() const {
        return stage.ScreenPointOfCell(1, 2).x - stage.ScreenPointOfCell(1, 1).x;
    }
    Rect boardRect() const {
        const Rect first = cellRect(1, 1);
        const Rect last = cellRect(PositionInfo::RowMax, PositionInfo::ColMax);
        return {first.left, first.top, last.right, last.bottom};
    }

    // Every image the play interface shows, with the name of its object.
    std::vector<std::pair<std::string, Rect>> interfaceImages() const {
        std::vector<std::pair<std::string, Rect>> images;
        const engine::ScreenSize screen = stage.screen;
        engine::ForEachActiveObject(stage.world, [&](engine::SceneObject& object) {
            const auto* image = object.GetComponent<engine::Image>();
            const engine::Canvas* canvas = engine::CanvasOf(object);
            if (image == nullptr || !image->Enabled() || canvas == nullptr ||
                canvas->renderMode == engine::Canvas::RenderMode::World) {
                return true;
            }
            const engine::CanvasSpace space = canvas->SpaceFor(screen);
            const std::optional<engine::Vec2> centre = space.ToPixels(object.WorldPosition());
            if (centre) {
                const float scale =
                    space.PixelsPerUnit(object.WorldPosition()) * std::abs(object.WorldScale().x);
                images.emplace_back(object.Name(), around(*centre, image->size.x * scale / 2.0f,
                                                          image->size.y * scale / 2.0f));
            }
            return true;
        });
        return images;
    }

    GameStage stage{PlayType::Easy, PlayMode::MovesMode};
};

TEST_P(ScreenShapes, TheBoardIsLargeWholeAndOnTheArrangementsSide) {
    const Shape shape = GetParam();
    EXPECT_EQ(PositionInfo::Layout().arrangement, shape.arrangement);
    const float shorter = static_cast<float>(std::min(shape.width, shape.height));
    EXPECT_GE(pitch(), shape.leastPitch * shorter);
    const Rect board = boardRect();
    EXPECT_GE(board.left, 0.0f);
    EXPECT_GE(board.top, 0.0f);
    EXPECT_LE(board.right, static_cast<float>(shape.width));
    EXPECT_LE(board.bottom, static_cast<float>(shape.height));
    if (shape.arrangement == ScreenLayout::Arrangement::Side) {
        // Beside the board the interface has the right-hand part to itself.
        EXPECT_LT(board.right, static_cast<float>(shape.width) * 0.7f);
    }
}

TEST_P(ScreenShapes, NoPartOfThePlayInterfaceCoversTheBoard) {
    const Rect board = boardRect();
    const auto images = interfaceImages();
    EXPECT_GT(images.size(), 5u);
    for (const auto& [name, rect] : images) {
        EXPECT_FALSE(rect.Overlaps(board)) << name;
    }
    // The goal rings stand on the world canvas, above or beside the board.
    const ScreenLayout layout = PositionInfo::Layout();
    for (int color = 0; color < ColorInfo::ColorCount; ++color) {
        const CircleSliderController* ring =
            stage.Player()->GoalSlider(static_cast<ColorInfo::ColorType>(color));
        ASSERT_NE(ring, nullptr);
        const engine::Vec2 centre = stage.ScreenPointOf(ring->Object().WorldPosition());
        const float radius =
            42.0f * ring->Object().WorldScale().x * layout.boardPixelsPerUnit * 0.98f;
        EXPECT_FALSE(around(centre, radius, radius).Overlaps(board))
            << "ring at " << centre.x << ", " << centre.y;
    }
}

TEST_P(ScreenShapes, ATouchOnACellsDrawnCentreHitsThatCell) {
    const ScreenLayout layout = PositionInfo::Layout();
    for (int row = 1; row <= PositionInfo::RowMax; ++row) {
        for (int col = 1; col <= PositionInfo::ColMax; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << ", " << col);
            const engine::Vec2 drawn = stage.ScreenPointOfCell(row, col);
            const Point2 laidOut = layout.BoardPointToPixel(
                PositionInfo::GetPositionRowCol(row, col), GetParam().width, GetParam().height);
            EXPECT_NEAR(drawn.x, laidOut.x, 0.5f);
            EXPECT_NEAR(drawn.y, laidOut.y, 0.5f);
            stage.Hold(drawn);
            stage.Step(2); // the press, then the trace's first frame
            const auto& traced = stage.Player()->GetTracedList();
            ASSERT_EQ(traced.size(), 1u);
            EXPECT_EQ(traced.front()->Row, row);
            EXPECT_EQ(traced.front()->Col, col);
            // Released off the board, the touch cancels and the board stays as it is.
            stage.Hold({1.0f, 1.0f});
            stage.Step();
            stage.Lift();
            stage.Step(2); // the release, then the input is idle again
        }
    }
    // A whole path through the interface's own touch handling scores as on a phone.
    stage.Drag(RedPath);
    EXPECT_EQ(stage.Player()->CurrentScore(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenShapes,
    ::testing::Values(Shape{640, 1136, ScreenLayout::Arrangement::Column, 0.13f},
                      Shape{450, 800, ScreenLayout::Arrangement::Column, 0.13f},
                      Shape{390, 844, ScreenLayout::Arrangement::Column, 0.14f},
                      Shape{1080, 2400, ScreenLayout::Arrangement::Column, 0.145f},
                      Shape{1440, 3200, ScreenLayout::Arrangement::Column, 0.145f},
                      Shape{768, 1024, ScreenLayout::Arrangement::Column, 0.1f},
                      Shape{1000, 1000, ScreenLayout::Arrangement::Side, 0.09f},
                      Shape{1024, 768, ScreenLayout::Arrangement::Side, 0.12f},
                      Shape{1920, 1080, ScreenLayout::Arrangement::Side, 0.14f},
                      Shape{2560, 1080, ScreenLayout::Arrangement::Side, 0.14f}),
    [](const testing::TestParamInfo<Shape>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace zt::test
