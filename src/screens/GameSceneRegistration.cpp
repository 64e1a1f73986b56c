#include "screens/GameSceneRegistration.h"

#include "autotrace/AutoTraceComponents.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderComponents.h"
#include "play/GameScene.h"
#include "presentation/PresentationComponents.h"
#include "screens/ScreenComponents.h"

namespace zt {

void RegisterGameSceneComponents(engine::TemplateLibrary& templates) {
    engine::RegisterRenderComponents(templates);
    engine::RegisterAudioComponents(templates);
    RegisterPresentationComponents(templates);
    RegisterAutoTraceComponents(templates);
    RegisterPlayComponents(templates);
    RegisterScreenComponents(templates);
}

void RegisterGameScene(engine::World& world) {
    RegisterGameSceneComponents(world.Templates());
    world.RegisterScene(GameSceneName, BuildGameScene);
}

} // namespace zt
