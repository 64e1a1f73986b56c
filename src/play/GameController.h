#pragma once

// The root controller of the game scene, on the object tagged "GameController". When the scene
// is built it lays out the canvases and the camera for the screen, loads the records, starts
// the music, places the colour table, the background and the play interface of the way of
// playing, and creates the player object "PlayerObj" with its PlayerData.
//
// During play it is the relay of the game status: every sender broadcasts a new status to its
// object, and it stores the status and passes it on to the player object. The pause and item
// requests of the play interface come here too; each is accepted only while the game is
// Playing.

#include "board/Vocabulary.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "presentation/IReceiveGameStatus.h"

namespace zt {

class ColorTable;
class PlayerData;

class GameController : public engine::Component, public IReceiveGameStatus {
public:
    void Awake() override;
    void Start() override;
    void OnReceiveGameStatus(GameStatus status) override;

    // The requests of the play interface.
    void TapPauseButton();
    void TapRemoveElementButton();
    void TapAddMovesButton();
    void TapHintButton();

    zt::GameStatus GetGameStatus() const { return gameStatus; }
    // Sets the status without telling anyone (a restored game entering play).
    void SetGameStatus(zt::GameStatus status) { gameStatus = status; }
    PlayType GetPlayType() const { return playType; }
    PlayMode GetPlayMode() const { return playMode; }
    ColorTable* GetColorInfo() const { return colorInfo; }
    PlayerData* Player() const { return player; }
    engine::SceneObject* PlayerObject() const { return playerObject.Get(); }
    engine::SceneObject* UiPlay() const { return uiPlay.Get(); }
    bool IsPauseScreenOpen() const { return static_cast<bool>(pause); }
    bool IsRemoveElementScreenOpen() const { return static_cast<bool>(removeElement); }

private:
    void layOutCanvases();
    void placeCamera();
    void placeColorTable();
    void placeBackground();
    void placePlayInterface();
    void placeItemBar(engine::SceneObject& playInterface);
    bool acceptRequest(zt::GameStatus request);
    void createPauseScreen();
    void createRemoveElementScreen();
    void placeOverThePanel(engine::SceneObject& screen) const;

    PlayType playType = PlayType::Easy;
    PlayMode playMode = PlayMode::MovesMode;
    zt::GameStatus gameStatus = zt::GameStatus::Loading;
    std::int32_t themeId = 0;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* canvasPlayUI = nullptr;
    engine::Handle<engine::SceneObject> pause;
    engine::Handle<engine::SceneObject> removeElement;
    engine::Handle<engine::SceneObject> uiPlay;
    engine::Handle<engine::SceneObject> playerObject;
    PlayerData* player = nullptr;
    ColorTable* colorInfo = nullptr;
};

} // namespace zt
