#pragma once
namespace engine {
class TypeRegistry;
// Registers the component types of this module with the template loader.
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace engine
