#pragma once

// Where a drawable lands on the output. World drawables are seen through a camera's
// perspective; interface elements through a canvas, which scales layout units to pixels. A
// drawable asks its space for the pixel of each point it needs and never knows which it is.
//
// The perspective: a camera at its object's world position looking along its +z (with no
// rotation, along the world's +z), a vertical field of view in degrees, and the output size.
// Screen points are pixels, origin top left, y down (as touches arrive); the z of a screen point
// is the distance in front of the camera along its view direction.

#include "engine/Math.h"

#include <optional>

namespace zt::engine {

class SceneObject;

class DrawSpace {
public:
    virtual ~DrawSpace() = default;
    // The output pixel of a world point; nothing when the point is behind the camera.
    virtual std::optional<Vec2> ToPixels(Vec3 world) const = 0;
    // Output pixels per world unit at that point: what a radius or a width becomes.
    virtual float PixelsPerUnit(Vec3 world) const = 0;
    // How far the point is from the viewer, for drawing far things first.
    virtual float Depth(Vec3 world) const = 0;
};

class Perspective final : public DrawSpace {
public:
    // cameraToWorld places the camera (its scale is ignored).
    Perspective(const Mat4& cameraToWorld, float verticalFovDegrees, float width, float height);

    // x, y in pixels and z the distance in front of the camera; a point behind the camera
    // keeps its negative z and meaningless x, y.
    Vec3 WorldToScreen(Vec3 world) const;
    // The world point at screen pixel (x, y) and distance z in front of the camera.
    Vec3 ScreenToWorld(Vec3 screen) const;

    std::optional<Vec2> ToPixels(Vec3 world) const override;
    float PixelsPerUnit(Vec3 world) const override;
    float Depth(Vec3 world) const override;

    // Pixels per world unit at one unit of distance: half the height over tan(fov / 2).
    float FocalPixels() const { return focal_; }

private:
    Mat4 cameraToWorld_;
    Mat4 worldToCamera_;
    float focal_;
    float width_;
    float height_;
};

// A canvas's layout space: the canvas object's world position is the centre of the output,
// one layout unit is `scale` pixels, and y grows upward.
class CanvasSpace final : public DrawSpace {
public:
    CanvasSpace(Vec3 origin, float scale, float width, float height);

    std::optional<Vec2> ToPixels(Vec3 world) const override;
    float PixelsPerUnit(Vec3 world) const override;
    float Depth(Vec3 world) const override;
    // The layout point (relative to the canvas origin) under an output pixel.
    Vec2 ToLayout(Vec2 pixel) const;

private:
    Vec3 origin_;
    float scale_;
    float width_;
    float height_;
};

// The four corners (in world space, counter-clockwise from the bottom left) of a rectangle of
// `size` local units on the object's local x-y plane, with its pivot (0..1 on each axis; 0.5,
// 0.5 is the centre) at the object's origin.
struct Quad {
    Vec3 corners[4];
};
Quad ObjectQuad(const SceneObject& object, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

} // namespace zt::engine
