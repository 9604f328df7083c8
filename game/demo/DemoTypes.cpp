#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/demo/DemoBurster.h"
#include "game/demo/DemoDropper.h"
#include "game/demo/DemoPatrol.h"

namespace game {

// Drivers of the sample worlds: they loop what a scene shows so it can be watched.
void RegisterDemoTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<DemoBurster>("DemoBurster");
    r.Register<DemoDropper>("DemoDropper");
    r.Register<DemoPatrol>("DemoPatrol");
}

}  // namespace game
