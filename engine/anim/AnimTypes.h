#pragma once
namespace engine {
class TypeRegistry;
// Registers the component types of this module with the template loader.
void RegisterAnimTypes(TypeRegistry& registry);
}  // namespace engine
