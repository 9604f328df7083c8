#pragma once
// Every screen that can be opened by name for review (`--open NAME`): the single-instance
// popups, and the scene-resident screens that register an opener. Each screen's owner
// registers it beside its component types.
#include <functional>
#include <string>
#include <vector>

namespace game {

class PopupDirectory {
public:
    // Opens the screen; false when it could not be shown (its template did not load).
    using Opener = std::function<bool()>;

    static void Register(const std::string& name, Opener open);
    // False for an unknown name or a screen that did not open.
    static bool Open(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();  // sorted
};

}  // namespace game
