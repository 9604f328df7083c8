// PARALLEL-STUB: the owner replaces this file.
#include "game/ui/StringsOlvenic.h"

namespace game {
std::string StringsOlvenic::Get(const std::string& keyword) { return keyword; }
void StringsOlvenic::SelectLanguage(const std::string&) {}
std::string StringsOlvenic::SelectedLanguage() { return "English"; }
std::vector<std::string> StringsOlvenic::ShippedLanguages() { return {"English"}; }
}  // namespace game
