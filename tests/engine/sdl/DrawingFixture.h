#pragma once

// A headless world drawn into an offscreen image: templates written into a private assets
// folder, the drawing components registered, frames run on the headless backend.

#include "engine/FrameLoop.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/RenderComponents.h"
#include "engine/sdl/OffscreenDrawer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace zt::engine::sdl::test {

class DrawingFixture : public ::testing::Test {
protected:
    explicit DrawingFixture(ScreenSize screen = {640, 1136}) : screen_(screen) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two suites run side by side (two build trees) apart.
        assets_ = std::filesystem::temp_directory_path() /
                  (std::string("zt_drawing_") + info->test_suite_name() + "_" + info->name() + "_" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_ / "templates");
        world_ = std::make_unique<World>(assets_);
        RegisterRenderComponents(world_->Templates());
        backend_ = std::make_unique<HeadlessBackend>(screen_);
        drawer_ = OffscreenDrawer::Create(screen_);
        ASSERT_NE(drawer_, nullptr);
        backend_->SetDrawer(drawer_.get());
    }

    void TearDown() override {
        world_.reset();
        std::filesystem::remove_all(assets_);
    }

    void WriteTemplate(const std::string& path, const nlohmann::ordered_json& tree) {
        const auto file = assets_ / "templates" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << tree.dump(2);
    }

    void RunFrames(int frames) { engine::RunFrames(*world_, *backend_, frames); }

    ScreenSize screen_;
    std::filesystem::path assets_;
    std::unique_ptr<World> world_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<OffscreenDrawer> drawer_;
};

// A camera where the game puts it: z = -10, looking at the board.
inline nlohmann::ordered_json CameraObject(nlohmann::ordered_json background = {0, 0, 0, 1}) {
    return {{"name", "Main Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 0, -10}},
            {"components", {{{"type", "Camera"}, {"backgroundColor", background}}}}};
}

} // namespace zt::engine::sdl::test
