// One frame of the board as the game draws it: 36 dots at the cell centres under the camera at
// z = -10, and six labels on the interface canvas, drawn headless into a 640 × 1136 image with
// SDL's software renderer. The target is 2 ms a frame; the same frame with the blur on shows
// what the count-down costs.

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Label.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/OffscreenDrawer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace zt::engine;

void buildScene(World& world) {
    SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>().backgroundColor = {0.07f, 0.08f, 0.15f, 1};
    const Color colors[4] = {{0.93f, 0.27f, 0.33f, 1},
                             {0.22f, 0.53f, 0.96f, 1},
                             {0.98f, 0.80f, 0.20f, 1},
                             {0.30f, 0.80f, 0.42f, 1}};
    for (int row = 1; row <= 6; ++row) {
        for (int col = 1; col <= 6; ++col) {
            SceneObject& dot = world.CreateObject("Dot");
            dot.SetLocalPosition({-2.25f + 0.9f * static_cast<float>(col - 1),
                                  1.25f - 0.9f * static_cast<float>(row - 1), 0});
            dot.AddComponent<MeshRenderer>().material = MakeMaterial(colors[(row + col) % 4]);
        }
    }
    SceneObject& canvas = world.CreateObject("UICanvas");
    canvas.AddComponent<Canvas>();
    const char* texts[6] = {"Score", "12,340", "Level", "7", "Moves", "20"};
    for (int i = 0; i < 6; ++i) {
        SceneObject& object = world.CreateObject(texts[i], &canvas);
        object.SetLocalPosition(
            {i % 2 == 0 ? -80.0f : 80.0f,
             250.0f - 30.0f * static_cast<float>(i / 2) - (i >= 4 ? 440.0f : 0.0f), 0});
        auto& label = object.AddComponent<Label>();
        label.SetText(texts[i]);
        label.fontSize = 20;
    }
}

// state.range(0): 1 draws the frame with the camera's blur on, as under the count-down.
void BM_DrawBoardFrame(benchmark::State& state) {
    World world;
    buildScene(world);
    Camera::Main(world)->SetBlur(state.range(0) != 0);
    const ScreenSize screen{640, 1136};
    auto drawer = sdl::OffscreenDrawer::Create(screen);
    if (!drawer) {
        state.SkipWithError("no offscreen image");
        return;
    }
    drawer->Draw(world, screen); // the first frame shapes the texts
    for (auto _ : state) {
        drawer->Draw(world, screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawBoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
