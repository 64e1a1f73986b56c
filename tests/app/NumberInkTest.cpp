#include "presentation/NumberInk.h"

#include "app/ScreenLook.h"
#include "presentation/ColorTable.h"
#include "presentation/ElementViews.h"
#include "presentation/SceneParts.h"
#include "presentation/Stage.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace zt {
namespace {

engine::Pixel pixel(engine::Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Every theme's pieces, plain and traced, dot and cube, in each colour: the number the view is
// given reads against the face it sits on.
TEST(NumberInk, EveryPieceNumberStandsOutFromItsFaceInEveryTheme) {
    using Selected = MatrixData::ElementSelected;
    for (int theme = 0; theme < 3; ++theme) {
        test::Stage stage;
        const std::string folder = "Themes/" + std::to_string(theme);
        const auto* colors = stage.Make(folder + "/ColorManager")->GetComponent<ColorTable>();
        ASSERT_NE(colors, nullptr);
        ElementViewSource source;
        source.world = &stage.world;
        source.elementTemplate = folder + "/Element";
        source.themeId = theme;
        ElementObjectsPool pool;
        MatrixData::ElementMatrix matrix{};
        for (int type = ToInt(ElementType::DotRed); type <= ToInt(ElementType::CubeGreen); ++type) {
            ElementData e;
            e.Row = 1;
            e.Col = 1;
            e.ElementType = type;
            e.Points = 17;
            const auto ref =
                GetElementObjectReference(pool, source, e, ElementCreateType::New, matrix);
            ASSERT_NE(ref.NumberRef, nullptr);
            const auto c = ColorInfo::GetColorType(type);
            const ElementShape shape = GetElementShape(type);
            for (const Selected selected : {Selected::None, Selected::Checked}) {
                const auto& material = selected == Selected::None ? colors->GetElementNormal(c)
                                                                  : colors->GetElementSelected(c);
                SetColorElementObject(*colors, e, ref, false);
                SetMaterialToElementObject(*colors, selected, ref, type, e.Points, 1.0f);
                const engine::Color face = PieceFace(*material, shape);
                const double contrast =
                    test::ContrastRatio(pixel(LabelColor(ref.NumberRef)), pixel(face));
                EXPECT_GE(contrast, 4.5)
                    << "theme " << theme << ", type " << type << ", selected " << ToInt(selected);
            }
        }
    }
}

// A cube's faces are darker than a dot of the same colour: a light face takes dark ink and a
// dark face takes light ink.
TEST(NumberInk, DarkFacesTakeLightInkAndLightFacesDarkInk) {
    const engine::Material darkRed{{0.9f, 0.28f, 0.3f, 1.0f}, {0, 0, 0, 1}};
    const engine::Material yellow{{0.95f, 0.76f, 0.19f, 1.0f}, {0, 0, 0, 1}};
    auto light = [](engine::Color ink) { return ink.r + ink.g + ink.b > 1.5f; };
    EXPECT_TRUE(light(NumberInk(PieceFace(darkRed, ElementShape::Cube))));
    EXPECT_FALSE(light(NumberInk(PieceFace(darkRed, ElementShape::Dot))));
    EXPECT_FALSE(light(NumberInk(PieceFace(yellow, ElementShape::Cube))));
    EXPECT_FALSE(light(NumberInk(PieceFace(yellow, ElementShape::Dot))));
}

} // namespace
} // namespace zt
