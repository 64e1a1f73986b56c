/*
 * Writes the fixed texts of the game screen by finding each label's scene object by name below two
 * tagged roots and passing it to Lang::SetLabel with its text key. Labels are looked up afresh on
 * each call and no pointer is kept, so the function can run again after a language change. Names
 * without a label are gathered and logged together at the end.
 */
#include "services/LangGameScreen.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Label.h"
#include "platform/Log.h"
#include "services/Lang.h"

#include <string>
#include <string_view>
#include <vector>

namespace zt {
namespace {

// name is the scene object's name, and key is the LangJson key of the text it shows.
struct ScreenLabel {
    std::string_view name;
    std::string_view key;
};

constexpr ScreenLabel kBoth[] = {{"ScoreLabel", "Game_Score"}, {"LevelLabel", "Game_Level"}};
constexpr ScreenLabel kMoves[] = {{"MovesLabel", "Game_Moves"}, {"CoinsLabel", "Coins"}};
constexpr ScreenLabel kTime[] = {{"GoalLabel", "UpToTheNextLevel"}};

// Searches depth first, the root itself included, and returns the first match; with duplicate
// names, the earlier one in child order wins.
engine::SceneObject* findByName(engine::SceneObject& root, std::string_view name) {
    if (root.Name() == name) {
        return &root;
    }
    for (engine::SceneObject* child : root.Children()) {
        if (engine::SceneObject* found = findByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Label* findLabel(const std::vector<engine::SceneObject*>& roots, std::string_view name) {
    for (engine::SceneObject* root : roots) {
        // The first object with the name decides: if it carries no Label, the later roots are not
        // tried and the name counts as missing.
        if (engine::SceneObject* found = findByName(*root, name)) {
            return found->GetComponent<engine::Label>();
        }
    }
    return nullptr;
}

} // namespace

void SetGameScreenLabels(engine::World& world, bool movesMode) {
    const Lang& lang = Lang::Instance();
    std::vector<engine::SceneObject*> roots;
    for (const char* tag : {"UICanvasPlayUI", "UICoins"}) {
        // An absent root is skipped. Its labels then turn up in the missing list instead of
        // stopping the rest.
        if (engine::SceneObject* root = world.FindWithTag(tag)) {
            roots.push_back(root);
        }
    }
    std::string missing;
    auto set = [&](const ScreenLabel& entry) {
        if (engine::Label* label = findLabel(roots, entry.name)) {
            lang.SetLabel(*label, entry.key);
        } else {
            missing += (missing.empty() ? "" : ", ") + std::string(entry.name);
        }
    };
    for (const ScreenLabel& entry : kBoth) {
        set(entry);
    }
    if (movesMode) {
        for (const ScreenLabel& entry : kMoves) {
            set(entry);
        }
    } else {
        for (const ScreenLabel& entry : kTime) {
            set(entry);
        }
    }
    // This text is found by its tag and gets just the font, so its current content stays. Its
    // absence is not logged.
    if (engine::SceneObject* pathScore = world.FindWithTag("UIPathScore")) {
        auto* label = pathScore->GetComponent<engine::Label>();
        if (const auto font = lang.GetFont(); label != nullptr && font) {
            label->SetFont(*font);
        }
    }
    if (!missing.empty()) {
        platform::Log("Lang: the game screen has no " + missing + "; left as they are");
    }
}

} // namespace zt
