#include "engine/render/MeshRenderer.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zt::engine {
namespace {

Color scaled(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 normalised(Vec3 v) {
    const float length = v.Length();
    return length > 0.0f ? v / length : v;
}

// Light from the upper left, in front of the board (toward the camera).
const Vec3 kLight = normalised({-0.45f, 0.7f, -0.55f});

struct Face {
    Vec3 normal;
    std::array<int, 4> corners; // indices into the cube's corners, in order around the face
};

// Corner i has x = bit 0, y = bit 1, z = bit 2 (0: -half, 1: +half).
constexpr std::array<Face, 6> kFaces = {{
    {{0, 0, -1}, {0, 1, 3, 2}},
    {{0, 0, 1}, {4, 6, 7, 5}},
    {{-1, 0, 0}, {0, 2, 6, 4}},
    {{1, 0, 0}, {1, 5, 7, 3}},
    {{0, -1, 0}, {0, 4, 5, 1}},
    {{0, 1, 0}, {2, 3, 7, 6}},
}};

float signedArea(const std::array<Vec2, 4>& p) {
    float area = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

} // namespace

void MeshRenderer::Draw(Renderer& renderer, const DrawSpace& space) {
    if (!material || material->color.a <= 0.0f) {
        return;
    }
    if (mesh == Mesh::Dot) {
        drawDot(renderer, space);
    } else {
        drawCube(renderer, space);
    }
}

void MeshRenderer::drawDot(Renderer& renderer, const DrawSpace& space) const {
    const Vec3 center = Object().WorldPosition();
    const std::optional<Vec2> pixel = space.ToPixels(center);
    if (!pixel) {
        return;
    }
    const float radius = 0.5f * size * Object().WorldScale().x * space.PixelsPerUnit(center);
    const Color shown = material->Shown();
    renderer.FillCircle(*pixel, radius, shown);
    // A soft highlight toward the light gives the dot its roundness; it stays clear of the
    // centre, so the centre shows the material's colour exactly.
    if (shine <= 0.0f) {
        return;
    }
    Color highlight = Color::Lerp(shown, {1, 1, 1, shown.a}, 0.45f);
    highlight.a *= 0.55f * std::min(shine, 1.0f);
    renderer.FillCircle(*pixel + Vec2{-0.32f, -0.32f} * radius, radius * 0.28f, highlight);
}

void MeshRenderer::drawCube(Renderer& renderer, const DrawSpace& space) const {
    const Mat4 m = Object().WorldMatrix();
    const float h = size * 0.5f;
    std::array<Vec3, 8> world;
    std::array<Vec2, 8> pixels;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h};
        world[static_cast<std::size_t>(i)] = m.TransformPoint(local);
        const std::optional<Vec2> p = space.ToPixels(world[static_cast<std::size_t>(i)]);
        if (!p) {
            return;
        }
        pixels[static_cast<std::size_t>(i)] = *p;
    }
    // A cube shows at most three faces, which never overlap: culling the far ones is all the
    // depth sorting it needs.
    auto projected = [&](const Face& face) {
        std::array<Vec2, 4> p;
        for (std::size_t k = 0; k < 4; ++k) {
            p[k] = pixels[static_cast<std::size_t>(face.corners[k])];
        }
        return p;
    };
    const Color shown = material->Shown();
    for (const Face& face : kFaces) {
        const std::array<Vec2, 4> p = projected(face);
        // Every face lists its corners counter-clockwise as seen from outside; on the screen
        // (y down) that gives a negative area exactly when the face is turned toward us.
        if (signedArea(p) >= 0.0f) {
            continue;
        }
        const Vec3 normal = normalised(m.TransformDirection(face.normal));
        const float light = 0.5f + 0.5f * std::max(0.0f, dot(normal, kLight));
        renderer.FillPolygon(p, scaled(shown, light));
    }
}

void MeshRenderer::Configure(const nlohmann::ordered_json& properties) {
    std::string kind;
    if (ReadString(properties, "mesh", kind, "MeshRenderer")) {
        if (kind == "Dot") {
            mesh = Mesh::Dot;
        } else if (kind == "Cube") {
            mesh = Mesh::Cube;
        } else {
            platform::Log("MeshRenderer: mesh '" + kind + "' is not Dot or Cube");
        }
    }
    Material own = material ? *material : Material{};
    const bool colour = ReadColor(properties, "color", own.color, "MeshRenderer");
    const bool emission = ReadColor(properties, "emission", own.emission, "MeshRenderer");
    if (colour || emission) {
        material = std::make_shared<Material>(own);
    }
    ReadFloat(properties, "size", size, "MeshRenderer");
    ReadFloat(properties, "shine", shine, "MeshRenderer");
    ReadInt(properties, "sortingOrder", sortingOrder, "MeshRenderer");
}

} // namespace zt::engine
