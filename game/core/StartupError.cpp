#include "game/core/StartupError.h"

#include "engine/scene/Log.h"

namespace game {

std::string& StartupError::Stored() {
    static std::string first;
    return first;
}

void StartupError::Report(const std::string& text) {
    // The host logs the first one as the error line that ends the start.
    if (Stored().empty()) Stored() = text;
    else engine::Log::Info("also: {}", text);
}

const std::string& StartupError::First() { return Stored(); }

void StartupError::Clear() { Stored().clear(); }

}  // namespace game
