/*
 * Tests building object trees from JSON templates, both from files in an assets folder and from
 * inline JSON. The Probe component stores the properties handed to Configure and what it found in
 * Awake, so the tests can check values as well as the order of construction. Broken input is
 * reported in the log: a bad path or unreadable file yields no object, while a fault inside a
 * template costs only the part concerned.
 */
#include "engine/Templates.h"

#include "engine/Properties.h"
#include "engine/World.h"
#include "support/LogCapture.h"
#include "support/TemporaryDataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zt::engine {
namespace {

// A component that keeps what its template set and what it saw when it awoke.
class Probe : public Component {
public:
    std::string label;
    int value = 0;
    Color color{0, 0, 0, 0};
    bool configuredBeforeAwake = false;
    std::size_t childrenAtAwake = 0;

    // A reader leaves its target alone when the value has the wrong type, so the member's default
    // survives. The last argument is the name that opens the logged message.
    void Configure(const nlohmann::ordered_json& properties) override {
        ReadString(properties, "label", label, "Probe");
        ReadInt(properties, "value", value, "Probe");
        ReadColor(properties, "color", color, "Probe");
    }
    void Awake() override {
        // The label starts out empty, so it can only be filled here if Configure ran first. A
        // template has to set a label for this check to mean anything.
        configuredBeforeAwake = !label.empty();
        childrenAtAwake = Object().ChildCount();
    }
};

class Templates : public testing::Test {
protected:
    // Has to happen before the first Instantiate: templates name their components by text, and an
    // unregistered name is logged and skipped.
    Templates() { world.Templates().RegisterComponentType<Probe>("Probe"); }
    World world{ZT_TEST_ASSETS_DIR};
};

TEST_F(Templates, BuildsTheTreeWithNamesTagsTransformsAndComponents) {
    SceneObject* panel = world.Instantiate("Test/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), "Panel"); // from the path
    EXPECT_EQ(panel->LocalPosition(), (Vec3{10, 20, 0}));
    ASSERT_EQ(panel->ChildCount(), 3u);

    SceneObject* title = world.FindWithTag("TestTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title, panel->FindChild("Title"));
    EXPECT_EQ(title->LocalEulerAngles(), (Vec3{0, 0, 45}));
    EXPECT_EQ(title->LocalScale(), (Vec3{2, 2, 1}));
    const Probe* probe = title->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "title");
    EXPECT_EQ(probe->value, 2);
    EXPECT_EQ(probe->color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(probe->configuredBeforeAwake);
    // Awake came after the whole tree was built.
    EXPECT_EQ(panel->GetComponent<Probe>()->childrenAtAwake, 3u);

    SceneObject* badge = panel->FindChild("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ActiveSelf());
    // The badge is part of the tree but inactive, so the tag search passes over it, while
    // FindChild above still reaches it.
    EXPECT_EQ(world.FindWithTag("TestBadge"), nullptr);

    // An included template, renamed and moved by the including entry.
    SceneObject* retry = panel->FindChild("Retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->Tag(), "TestButton");
    EXPECT_EQ(retry->LocalPosition(), (Vec3{0, -80, 0}));
    EXPECT_EQ(retry->GetComponent<Probe>()->label, "button");
}

// The answer is kept for the run, so a file that goes away mid-run still counts; a new assets
// folder asks again.
TEST(TemplateExists, AnswersFromTheFirstLookUpUntilTheFolderChanges) {
    test::TemporaryDataFolder assets;
    std::filesystem::create_directories(assets.Path() + "/templates/Themes/1");
    const std::string file = assets.File("templates/Themes/1/Board.json");
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the first look-up.
    std::ofstream(file) << "{}";
    World world{assets.Path()};
    TemplateLibrary& templates = world.Templates();
    EXPECT_TRUE(templates.Exists("Themes/1/Board"));
    EXPECT_FALSE(templates.Exists("Themes/2/Board"));
    EXPECT_FALSE(templates.Exists("Themes/1"));                    // a folder is not a template
    EXPECT_FALSE(templates.Exists("../templates/Themes/1/Board")); // outside the assets
    std::filesystem::remove(file);
    EXPECT_TRUE(templates.Exists("Themes/1/Board"));
    // The path is the same as before: the call itself drops the kept answers, whether or not the
    // folder differs.
    templates.SetAssetsDir(assets.Path());
    EXPECT_FALSE(templates.Exists("Themes/1/Board"));
}

TEST_F(Templates, InstancesAreIndependentAndFoundByTag) {
    SceneObject* a = world.Instantiate("Test/Button");
    SceneObject* b = world.Instantiate("Test/Button");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Changes one instance only; the other must still show the 3 from the template, which proves
    // that they share no component state.
    a->GetComponent<Probe>()->value = 99;
    EXPECT_EQ(b->GetComponent<Probe>()->value, 3);
    EXPECT_EQ(world.FindAllWithTag("TestButton"), (std::vector<SceneObject*>{a, b}));
}

TEST_F(Templates, AThemeOverrideChangesOneValueAndKeepsTheRest) {
    SceneObject* themed = world.Instantiate("Test/ThemedPanel");
    ASSERT_NE(themed, nullptr);
    const Probe* title = themed->FindChild("Title")->GetComponent<Probe>();
    EXPECT_NEAR(title->color.r, 1.0f, 1e-6f);
    // The override gives the colour in bytes, and 128 of 255 is about 0.502, hence the tolerance.
    // Label and value below were not overridden and keep the base template's values.
    EXPECT_NEAR(title->color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(title->color.b, 0.0f, 1e-6f);
    EXPECT_NEAR(title->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(title->label, "title");
    EXPECT_EQ(title->value, 2);
    EXPECT_EQ(themed->Tag(), "TestPanel");
    EXPECT_EQ(themed->ChildCount(), 3u);
    // The shared template itself is untouched.
    SceneObject* plain = world.Instantiate("Test/Panel");
    EXPECT_EQ(plain->FindChild("Title")->GetComponent<Probe>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(Templates, ParentAndKeepWorldPosition) {
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.SetLocalPosition({100, 100, 0});
    canvas.SetLocalScale({2, 2, 2});
    SceneObject* local = world.Instantiate("Test/Button", &canvas);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Parent(), &canvas);
    // The template's own position (5, 5, 0) is taken as local, so in the world the button is at
    // 100 + 2 * 5 = 110 on both axes.
    EXPECT_EQ(local->LocalPosition(), (Vec3{5, 5, 0}));
    SceneObject* kept = world.Instantiate("Test/Button", &canvas, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Parent(), &canvas);
    // Now the same position is the world one, which makes the local position (5 - 100) / 2 = -47.5
    // and the local scale 0.5. These values are exact in float, so plain equality works.
    EXPECT_EQ(kept->WorldPosition(), (Vec3{5, 5, 0}));
    EXPECT_EQ(kept->WorldScale(), (Vec3{1, 1, 1}));
}

TEST_F(Templates, FailuresAreLoggedAndSkipped) {
    // The flag separates two kinds of failure: with false nothing comes back, with true an object
    // is still returned although something was logged.
    struct Case {
        const char* path;
        bool builds;
        const char* logged;
    };
    const Case cases[] = {
        {"Test/Nothing", false, "no template 'Test/Nothing'"},
        {"Test/Malformed", false, "not a JSON object"},
        {"../secrets", false, "refused the resource path"},
        {"/etc/passwd", false, "refused the resource path"},
        {"Test//Panel", false, "refused the resource path"},
        {"Test/UnknownComponent", true, "unknown component type 'NoSuchComponent'"},
        {"Test/Loop", true, "include each other endlessly"},
        {"Test/BadOverride", true, "no object 'Missing/Child'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for every case, so a message left by an earlier path cannot satisfy the
        // check of a later one.
        test::LogCapture log;
        SceneObject* built = world.Instantiate(c.path);
        EXPECT_EQ(built != nullptr, c.builds);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST_F(Templates, WhatCanBeBuiltOfABrokenTemplateIsBuilt) {
    test::LogCapture log;
    SceneObject* unknown = world.Instantiate("Test/UnknownComponent");
    ASSERT_NE(unknown, nullptr);
    // Only the unknown entry is dropped; the known component next to it is still created and
    // configured.
    EXPECT_EQ(unknown->ComponentCount(), 1u);
    EXPECT_EQ(unknown->GetComponent<Probe>()->label, "kept");

    SceneObject* bad = world.Instantiate("Test/BadOverride");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->FindChild("Badge")->ActiveSelf()); // the good entry applied
    EXPECT_TRUE(log.Contains("no component 'Label' on 'Title'"));
    EXPECT_TRUE(log.Contains("cannot override 'colour'"));
}

TEST_F(Templates, InlineTreesAndWrongPropertyValues) {
    test::LogCapture log;
    // Two of the three properties are wrong on purpose: text where a whole number belongs, and a
    // colour with only two parts. The label is valid and the child comes from a template file.
    const auto tree = nlohmann::ordered_json::parse(R"({
        "name": "Inline", "tag": "TestInline",
        "components": [ { "type": "Probe", "label": "inline", "value": "three",
                          "color": [1, 2] } ],
        "children": [ { "template": "Test/Button" } ]
    })");
    SceneObject* inline_ = world.Templates().InstantiateTree(tree);
    ASSERT_NE(inline_, nullptr);
    EXPECT_EQ(world.FindWithTag("TestInline"), inline_);
    EXPECT_EQ(inline_->FindChild("Button")->Tag(), "TestButton");
    const Probe* probe = inline_->GetComponent<Probe>();
    // Still the default, since the text was neither converted nor treated as a reason to give up
    // the component.
    EXPECT_EQ(probe->value, 0);
    EXPECT_TRUE(log.Contains("Probe: property 'value' should be a whole number"));
    EXPECT_TRUE(log.Contains("Probe: property 'color' should be"));
}

TEST(ResourcePath, AcceptsOnlyPlainRelativePaths) {
    for (const char* good : {"Themes/0/UI/GameOver", "A", "a.b/c"}) {
        EXPECT_TRUE(TemplateLibrary::IsValidResourcePath(good)) << good;
    }
    // Refused are empty parts (from a leading, trailing or doubled slash), the parts "." and "..",
    // backslashes and drive letters. A dot inside a name is fine, as "a.b/c" shows above.
    for (const char* bad : {"", "/A", "A/", "A//B", "A/../B", "./A", "..", "A\\B", "C:/A"}) {
        EXPECT_FALSE(TemplateLibrary::IsValidResourcePath(bad)) << bad;
    }
}

} // namespace
} // namespace zt::engine
