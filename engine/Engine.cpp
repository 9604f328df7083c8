/*
 * Passes one TypeRegistry instance to the register function of each module included here, in turn.
 * A module's component types reach the registry through its line in this list, so a new module
 * needs its own call.
 */
#include "engine/Engine.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/nav/NavTypes.h"
#include "engine/path/PathTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/platform/PlatformTypes.h"

namespace engine {
void RegisterEngineTypes() {
    auto& r = TypeRegistry::Instance();
    RegisterPhysicsTypes(r);
    RegisterAnimTypes(r);
    RegisterAudioTypes(r);
    RegisterNavTypes(r);
    RegisterPathTypes(r);
    RegisterRenderTypes(r);
    RegisterInputTypes(r);
    RegisterUiTypes(r);
    RegisterPlatformTypes(r);
}
}  // namespace engine
