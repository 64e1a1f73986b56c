/*
 * Builds a fixed scene once, with nothing random and nothing that moves. It places a camera, a six
 * by six board of pieces, a line traced over them, and a canvas with labels and four goal rings.
 * Board cells and line points come from the same position function, so the line runs through the
 * centres of the pieces. Colours, ring fills and signs are matched by index, so their arrays must
 * keep the same order.
 */
#include "app/DemoBoard.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <string>

namespace zt::app {
namespace {

using engine::Color;
using engine::Vec3;

const std::array<Color, 4> kColors = {{
    {0.93f, 0.27f, 0.33f, 1.0f}, // red
    {0.22f, 0.53f, 0.96f, 1.0f}, // blue
    {0.98f, 0.80f, 0.20f, 1.0f}, // yellow
    {0.30f, 0.80f, 0.42f, 1.0f}, // green
}};

// Rows and columns count from 1, with row 1 at the top. Column 1 lies at x -2.25 and column 6 at
// 2.25, which centres the board sideways; y runs from 1.25 in row 1 down to -3.25 in row 6.
Vec3 cell(int row, int col) {
    return {-2.25f + 0.9f * static_cast<float>(col - 1), 1.25f - 0.9f * static_cast<float>(row - 1),
            0.0f};
}

engine::Label& label(engine::World& world, engine::SceneObject& canvas, const char* name,
                     engine::Vec2 at, const std::string& text, const char* font, float size) {
    engine::SceneObject& object = world.CreateObject(name, &canvas);
    object.SetLocalPosition({at.x, at.y, 0});
    auto& l = object.AddComponent<engine::Label>();
    l.SetText(text);
    // A font that fails to load leaves the label with the font it was created with, so the scene
    // is still built.
    if (const auto f = engine::LoadFont(font)) {
        l.font = *f;
    }
    l.fontSize = size;
    l.size = {300, size * 1.6f};
    return l;
}

} // namespace

void BuildDemoBoard(engine::World& world) {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.07f, 0.08f, 0.15f, 1.0f};

    // Made once per colour and shared by the pieces, instead of one material for each of the 36.
    std::array<engine::MaterialRef, 4> materials;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        materials[i] = engine::MakeMaterial(kColors[i]);
    }
    engine::SceneObject& board = world.CreateObject("Board");
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 6; ++col) {
            engine::SceneObject& piece =
                world.CreateObject("Piece" + std::to_string(row) + std::to_string(col), &board);
            piece.SetLocalPosition(cell(row, col));
            auto& mesh = piece.AddComponent<engine::MeshRenderer>();
            // A fixed formula mixes the colours the same way on every run. Row 1, column 1 gives 5
            // + 3 + 1 = 9, and 9 % 4 = 1, which is blue.
            mesh.material =
                materials[static_cast<std::size_t>((row * 5 + col * 3 + row * col) % 4)];
            // Picks exactly one cube in each row: column 3 in row 1 (1 + 6 = 7), column 6 in row 2
            // (2 + 12 = 14), and so on, six in all.
            if ((row + 2 * col) % 7 == 0) {
                mesh.mesh = engine::MeshRenderer::Mesh::Cube;
                mesh.size = 0.62f;
                piece.SetLocalEulerAngles({22.5f, 30.0f * static_cast<float>(col), 202.5f});
            }
        }
    }
    engine::SceneObject& trace = world.CreateObject("TraceLine");
    auto& line = trace.AddComponent<engine::LineRenderer>();
    // Each point is a neighbour of the one before, straight or diagonal, as in a path a player
    // could trace.
    line.positions = {cell(6, 1), cell(5, 2), cell(4, 2), cell(3, 3), cell(3, 4)};
    for (Vec3& p : line.positions) {
        // Brings the line nearer to the camera, which stands at z -10, than the centres of the
        // pieces at z 0.
        p.z = -0.5f;
    }
    line.startWidth = 0.16f;
    line.endWidth = 0.1f;
    line.startColor = {1, 1, 1, 0.95f};
    line.endColor = {1, 1, 1, 0.55f};

    engine::SceneObject& canvas = world.CreateObject("UICanvas");
    canvas.AddComponent<engine::Canvas>();
    label(world, canvas, "Title", {0, 236}, "ZENTAROW", "Fonts/Exo2-Medium SDF", 34);
    label(world, canvas, "Score", {0, 196}, "Score 12,340", "Fonts/Exo2-Medium SDF", 20);
    label(world, canvas, "Japanese", {-80, -202}, "スコア 12,340",
          "Fonts/NotoSansCJKjp-Regular SDF", 16);
    label(world, canvas, "Arabic", {80, -202}, "النتيجة ١٢٣٤٠",
          "Fonts/NotoNaskhArabicUI-Regular SDF", 16);
    label(world, canvas, "Moves", {0, -244}, "Moves 20", "Fonts/Exo2-Medium SDF", 22);
    // Four goal rings, filled to what each colour still needs.
    const std::array<float, 4> missing = {0.8f, 0.55f, 0.3f, 0.95f};
    for (std::size_t i = 0; i < kColors.size(); ++i) {
        engine::SceneObject& ring = world.CreateObject("Goal" + std::to_string(i), &canvas);
        // The four rings stand at x -105, -35, 35 and 105, evenly spaced about the middle of the
        // canvas.
        ring.SetLocalPosition({-105.0f + 70.0f * static_cast<float>(i), 140.0f, 0.0f});
        auto& back = ring.AddComponent<engine::Image>();
        back.sprite = "Ring";
        back.size = {44, 44};
        // The full ring in a faint tint of the colour shows the part that the bright fill leaves
        // uncovered.
        back.color = {kColors[i].r, kColors[i].g, kColors[i].b, 0.25f};
        engine::SceneObject& fill = world.CreateObject("Fill", &ring);
        auto& image = fill.AddComponent<engine::Image>();
        image.sprite = "Ring";
        image.size = {44, 44};
        image.color = kColors[i];
        image.fillMethod = engine::Image::FillMethod::Radial360;
        image.fillOrigin = 2;
        // The fill is the share of the ring that is drawn: 0.55 covers a little over half of it.
        image.fillAmount = missing[i];
        engine::SceneObject& sign = world.CreateObject("Sign", &ring);
        auto& mark = sign.AddComponent<engine::Image>();
        static constexpr std::array<const char*, 4> kSigns = {"SignRed", "SignBlue", "SignYellow",
                                                              "SignGreen"};
        mark.sprite = kSigns[i];
        mark.size = {16, 16};
        mark.color = {1, 1, 1, 0.9f};
    }
}

} // namespace zt::app
