#pragma once
// One call that makes every engine component type known to the template loader.
namespace engine {
void RegisterEngineTypes();
}
