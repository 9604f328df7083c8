/*
 * Derives the bare class name that the singleton templates give to the objects they create and
 * print in their error lines.
 */
#include "game/core/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game::detail {

std::string ShortTypeName(const std::type_info& t) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so free is the matching deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : t.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game::detail
