#pragma once

// The account's own small panel, opened from the settings screen's Account row when there is
// an online side (services/OnlineGames.h). It shows the account's name and offers two ways to
// move the account between devices: "Transfer code" asks the server for a code and shows it
// large, with how long it lasts and where to enter it; "Enter code" takes a code from the other
// device on a keypad of the code's own alphabet (no edition can count on a system keyboard),
// two groups of four, with delete and OK, and says how it went.
//
// It is a canvas of its own over the settings screen, so taps and the keyboard's Tab reach only
// its buttons. Close, or the back key, goes from a code back to the account, and from the
// account back to the settings. An answer that comes after the panel has gone is dropped.

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt::engine {
class World;
} // namespace zt::engine

namespace zt {

class IOnlineGames;
struct OnlineOutcome;

class UIAccountPanel : public engine::Component {
public:
    // The settings screen's colours, so the panel belongs to the theme it opens in.
    struct Look {
        engine::Color card{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color button{0.68f, 0.15f, 0.27f, 1.0f};
        engine::Color buttonText{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color text{0.43f, 0.23f, 0.39f, 1.0f};
    };
    enum class View { Account, Code, Entry };

    static constexpr int SortingOrder = 30; // over the settings screen's canvas

    // A new panel at the scene's root, showing the account.
    static UIAccountPanel& Open(engine::World& world, IOnlineGames& online, const Look& look);

    void Update() override;

    void TapTransferCode();
    void TapEnterCode();
    void TapKey(char key);
    void TapDelete();
    void TapOk();
    // Back one view; from the account, the panel goes.
    void TapClose();

    View CurrentView() const { return view; }
    const std::string& Typed() const { return typed; }
    const std::string& Message() const { return message; }
    bool Waiting() const { return waiting; }

private:
    void show(View next);
    void build();
    void buildAccount(engine::SceneObject& content);
    void buildCode(engine::SceneObject& content);
    void buildEntry(engine::SceneObject& content);
    void buildKeypad(engine::SceneObject& content);
    void showEntry();
    void codeArrived(const OnlineOutcome& outcome);
    void entryAnswered(const OnlineOutcome& outcome);

    engine::SceneObject& label(engine::SceneObject& parent, std::string name, engine::Vec2 at,
                               engine::Vec2 size, float fontSize, const std::string& text,
                               engine::Color color, bool words);
    engine::SceneObject& button(engine::SceneObject& parent, std::string name, engine::Vec2 at,
                                engine::Vec2 size, const std::string& text, bool enabled,
                                std::function<void()> action);

    IOnlineGames* online = nullptr;
    Look look;
    View view = View::Account;
    engine::SceneObject* card = nullptr;
    engine::SceneObject* content = nullptr;
    // The entry's parts that follow each key.
    std::vector<engine::SceneObject*> slots;
    engine::SceneObject* okButton = nullptr;
    engine::SceneObject* messageLabel = nullptr;
    std::string typed;   // the code's characters, without the dash
    std::string code;    // the code the server gave
    std::string message; // what the last answer said
    bool waiting = false;
    bool closed = false;
    // An answer is taken only while the panel lives and nothing was asked or left since.
    std::shared_ptr<std::uint64_t> ticket = std::make_shared<std::uint64_t>(0);
};

} // namespace zt
