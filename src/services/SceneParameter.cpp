#include "services/SceneParameter.h"

namespace zt {

SceneParameter& SceneParameter::Instance() {
    static SceneParameter instance;
    return instance;
}

void SceneParameter::Reset() {
    *this = SceneParameter();
}

} // namespace zt
