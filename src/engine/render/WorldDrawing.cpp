#include "engine/render/WorldDrawing.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawClip.h"
#include "engine/render/Drawable.h"

#include <algorithm>
#include <vector>

namespace zt::engine {
namespace {

ScreenSize outputOf(const Renderer& renderer) {
    return {renderer.Width(), renderer.Height()};
}

// A component on its way to destruction counts as disabled even while it is still attached to its
// object.
bool drawn(const Component& component) {
    return component.Enabled() && !component.IsBeingDestroyed();
}

template <typename T> std::vector<T*> componentsOf(SceneObject& object) {
    std::vector<T*> found;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        // The cast also accepts classes derived from T, so asking for Drawable finds every kind of
        // drawable, in component order.
        if (auto* c = dynamic_cast<T*>(&object.ComponentAt(i)); c && drawn(*c)) {
            found.push_back(c);
        }
    }
    return found;
}

std::vector<Canvas*> screenCanvases(const World& world, Canvas::RenderMode mode) {
    std::vector<Canvas*> canvases;
    ForEachActiveObject(world, [&](SceneObject& object) {
        Canvas* canvas = object.GetComponent<Canvas>();
        // The walk stops at any canvas that is not in world mode, even one of the other mode or a
        // disabled one. drawCanvas() draws the whole subtree, so listing a nested canvas as well
        // would draw it twice.
        if (canvas && canvas->renderMode != Canvas::RenderMode::World) {
            if (canvas->renderMode == mode && drawn(*canvas)) {
                canvases.push_back(canvas);
            }
            return false;
        }
        return true;
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

// The clip an object draws under: its own, else the one it inherits.
const DrawClip* clipOf(const SceneObject& object, const DrawClip* inherited) {
    const DrawClip* own = object.GetComponent<DrawClip>();
    return own != nullptr && drawn(*own) ? own : inherited;
}

// The clip of the nearest ancestor (the object itself left out).
const DrawClip* inheritedClip(const SceneObject& object) {
    const DrawClip* found = nullptr;
    for (const SceneObject* up = object.Parent(); up != nullptr && found == nullptr;
         up = up->Parent()) {
        found = clipOf(*up, nullptr);
    }
    return found;
}

// Sets the renderer's clip only when it changes, and takes it off again at the end, so that
// unclipped drawing between clipped objects costs nothing.
class ClipState {
public:
    ClipState(Renderer& renderer, const DrawSpace& space) : renderer_(renderer), space_(space) {}
    ~ClipState() {
        if (current_) {
            renderer_.SetClip(nullptr);
        }
    }
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;

    void Use(const DrawClip* clip) {
        std::optional<PixelRect> wanted;
        if (clip != nullptr) {
            wanted = clip->PixelsIn(space_, renderer_.Width(), renderer_.Height());
        }
        if (wanted != current_) {
            renderer_.SetClip(wanted ? &*wanted : nullptr);
            current_ = wanted;
        }
    }

private:
    Renderer& renderer_;
    const DrawSpace& space_;
    std::optional<PixelRect> current_;
};

void drawCanvas(Canvas& canvas, Renderer& renderer) {
    const CanvasSpace space = canvas.SpaceFor(outputOf(renderer));
    ClipState clip(renderer, space);
    auto walk = [&](auto& self, SceneObject& object, const DrawClip* inherited) -> void {
        if (!object.ActiveSelf()) {
            return;
        }
        const DrawClip* own = clipOf(object, inherited);
        std::vector<Drawable*> drawables = componentsOf<Drawable>(object);
        std::stable_sort(
            drawables.begin(), drawables.end(),
            [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
        if (!drawables.empty()) {
            clip.Use(own);
        }
        for (Drawable* drawable : drawables) {
            drawable->Draw(renderer, space);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            self(self, object.Child(i), own);
        }
    };
    walk(walk, canvas.Object(), inheritedClip(canvas.Object()));
}

// The canvases laid over the main camera's picture.
void drawCameraCanvases(World& world, Camera& camera, Renderer& renderer) {
    // Compared by identity, so further cameras in the same frame do not draw these canvases again.
    if (&camera == Camera::Main(world)) {
        for (Canvas* canvas : screenCanvases(world, Canvas::RenderMode::Camera)) {
            drawCanvas(*canvas, renderer);
        }
    }
}

// Every root object, in the order the frame updates them: the persistent objects, then the
// scenes.
template <typename Visit> void forEachRoot(const World& world, Visit&& visit) {
    auto walkScene = [&](const Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            visit(scene.Root(i));
        }
    };
    walkScene(world.PersistentObjects());
    for (const Scene* scene : world.RunningScenes()) {
        walkScene(*scene);
    }
}

// ForEachActiveObject, handing each object the clip it draws under.
template <typename Visit> void forEachActiveObjectWithClip(const World& world, Visit&& visit) {
    auto walk = [&](auto& self, SceneObject& object, const DrawClip* inherited) -> void {
        if (!object.ActiveSelf()) {
            return;
        }
        const DrawClip* own = clipOf(object, inherited);
        if (!visit(object, own)) {
            return;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            self(self, object.Child(i), own);
        }
    };
    forEachRoot(world, [&](SceneObject& root) { walk(walk, root, nullptr); });
}

} // namespace

void ForEachActiveObject(const World& world, const std::function<bool(SceneObject&)>& visit) {
    auto walk = [&](auto& self, SceneObject& object) -> void {
        if (!object.ActiveSelf() || !visit(object)) {
            return;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            self(self, object.Child(i));
        }
    };
    forEachRoot(world, [&](SceneObject& root) { walk(walk, root); });
}

void DrawCamera(World& world, Camera& camera, Renderer& renderer) {
    const Perspective view = camera.ViewFor(outputOf(renderer));
    // The blur covers all drawn before it: a repeated one needs none of it.
    if (camera.BlurOn() && !camera.GlowOn() && renderer.RepeatBlur()) {
        drawCameraCanvases(world, camera, renderer);
        return;
    }
    if (camera.clearBackground) {
        renderer.Clear(camera.backgroundColor);
    }
    struct Entry {
        Drawable* drawable;
        float depth;
        const DrawClip* clip;
    };
    std::vector<Entry> entries;
    forEachActiveObjectWithClip(world, [&](SceneObject& object, const DrawClip* clip) {
        if (const Canvas* canvas = object.GetComponent<Canvas>();
            canvas && canvas->renderMode != Canvas::RenderMode::World) {
            return false; // drawn in layout space, not by the perspective
        }
        const float depth = view.Depth(object.WorldPosition());
        for (Drawable* drawable : componentsOf<Drawable>(object)) {
            entries.push_back({drawable, depth, clip});
        }
        return true;
    });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.drawable->sortingOrder < b.drawable->sortingOrder;
    });
    {
        ClipState clip(renderer, view);
        for (const Entry& entry : entries) {
            clip.Use(entry.clip);
            entry.drawable->Draw(renderer, view);
        }
    }
    if (camera.BlurOn()) {
        renderer.ApplyEffect(ImageEffect::Blur);
    }
    if (camera.GlowOn()) {
        renderer.ApplyEffect(ImageEffect::Glow);
    }
    drawCameraCanvases(world, camera, renderer);
}

void DrawWorld(World& world, Renderer& renderer) {
    std::vector<Camera*> cameras;
    ForEachActiveObject(world, [&](SceneObject& object) {
        for (Camera* camera : componentsOf<Camera>(object)) {
            cameras.push_back(camera);
        }
        return true;
    });
    // Lower depth is drawn first and ends up beneath.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        // No camera will clear the picture, so it is done here before the overlays are drawn.
        renderer.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    }
    bool blur = false;
    bool glow = false;
    for (Camera* camera : cameras) {
        DrawCamera(world, *camera, renderer);
        // Gathered over all cameras, because they share one renderer: an effect is released only
        // when no camera had it on this frame.
        blur = blur || camera->BlurOn();
        glow = glow || camera->GlowOn();
    }
    if (!blur) {
        renderer.ReleaseEffect(ImageEffect::Blur);
    }
    if (!glow) {
        renderer.ReleaseEffect(ImageEffect::Glow);
    }
    // Last of all, so overlays lie over every camera's picture and escape the effects.
    for (Canvas* canvas : screenCanvases(world, Canvas::RenderMode::Overlay)) {
        drawCanvas(*canvas, renderer);
    }
}

} // namespace zt::engine
