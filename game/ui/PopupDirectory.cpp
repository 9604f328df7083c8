/*
 * Keeps the openers in a map by name and runs one on request; the map's order makes Names()
 * sorted.
 */
#include "game/ui/PopupDirectory.h"

#include <map>

namespace game {

namespace {
std::map<std::string, PopupDirectory::Opener>& Openers() {
    // Built on first use, so it exists however early a screen registers.
    static std::map<std::string, PopupDirectory::Opener> openers;
    return openers;
}
}  // namespace

// Registering a name again replaces its opener.
void PopupDirectory::Register(const std::string& name, Opener open) { Openers()[name] = std::move(open); }

bool PopupDirectory::Open(const std::string& name) {
    auto it = Openers().find(name);
    return it != Openers().end() && it->second && it->second();
}

bool PopupDirectory::Has(const std::string& name) { return Openers().count(name) > 0; }

std::vector<std::string> PopupDirectory::Names() {
    std::vector<std::string> names;
    for (auto& [name, open] : Openers()) names.push_back(name);
    return names;
}

}  // namespace game
