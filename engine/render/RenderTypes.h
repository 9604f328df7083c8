#pragma once
namespace engine {
class TypeRegistry;
// Registers the component types of this module with the template loader.
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace engine
