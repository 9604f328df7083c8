#pragma once
namespace engine {
class TypeRegistry;
// Registers the component types of this module with the template loader.
void RegisterNavTypes(TypeRegistry& registry);
}  // namespace engine
