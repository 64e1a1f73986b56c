#include "engine/render/RenderComponents.h"

#include "engine/Templates.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawClip.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Slider.h"
#include "engine/render/Toggle.h"
#include "engine/render/TrailRenderer.h"

namespace zt::engine {

void RegisterRenderComponents(TemplateLibrary& templates) {
    templates.RegisterComponentType<Camera>("Camera");
    templates.RegisterComponentType<Canvas>("Canvas");
    templates.RegisterComponentType<DrawClip>("DrawClip");
    templates.RegisterComponentType<Image>("Image");
    templates.RegisterComponentType<SpriteRenderer>("SpriteRenderer");
    templates.RegisterComponentType<Label>("Label");
    templates.RegisterComponentType<Light>("Light");
    templates.RegisterComponentType<MeshRenderer>("MeshRenderer");
    templates.RegisterComponentType<LineRenderer>("LineRenderer");
    templates.RegisterComponentType<TrailRenderer>("TrailRenderer");
    templates.RegisterComponentType<ParticleSystem>("ParticleSystem");
    templates.RegisterComponentType<Button>("Button");
    templates.RegisterComponentType<Toggle>("Toggle");
    templates.RegisterComponentType<Slider>("Slider");
}

} // namespace zt::engine
