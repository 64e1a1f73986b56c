#pragma once

// The play log of one game: a play-log build posts every move, every level passed and the game
// over to the play-log server; the game itself carries the uploader switched off. The uploader
// is a scene object of its own, so it outlives nothing it reports on.

#include "engine/Handle.h"

namespace zt {

namespace engine {
class SceneObject;
class World;
} // namespace engine

class PlayerData;

class PlayLogUploader {
public:
    enum class Record { Move, LevelUp, GameOver };

    // Creates the uploader object, switched on only in a play-log build.
    void Create(engine::World& world);
    // Posts the game as it stands now; nothing when the uploader is off or gone.
    void Send(Record record, PlayerData& player);

private:
    engine::Handle<engine::SceneObject> uploader;
};

} // namespace zt
