#pragma once
namespace engine {
class TypeRegistry;
// Registers the component types of this module with the template loader.
void RegisterInputTypes(TypeRegistry& registry);
}  // namespace engine
