#include "app/ToolPrefs.h"

#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/save/GameDataCipher.h"
#include "game/save/UserDataManager.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <string_view>

namespace app {
namespace {

// A stored text as a JSON string, so control bytes and broken UTF-8 cannot garble the
// terminal or hide part of the value.
std::string Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The main record and the backups of it that a damaged start left behind.
bool IsGameDataKey(std::string_view key) {
    std::string_view base = game::UserDataManager::kGameData;
    return key == base || key.rfind(game::UserDataManager::BackupKey(base, 1), 0) == 0;
}

std::string Shown(std::string_view key, const std::string& text, const std::string& saveKey) {
    if (text.empty()) return "(empty)";
    if (IsGameDataKey(key)) {
        std::string why;
        if (auto plain = game::GameDataCipher::DecryptText(text, saveKey, &why)) {
            auto json = nlohmann::ordered_json::parse(*plain, nullptr, false);
            if (!json.is_discarded()) return json.dump();
            return "(decrypted, but not JSON) " + Quoted(*plain);
        }
        return "(does not decode: " + why + ") " + Quoted(text);
    }
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) return "(not JSON) " + Quoted(text);
    return json.dump();
}

}  // namespace

int RunToolPrefsDump(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    // The save key may be set in this folder's settings file.
    if (!dataDir.empty()) engine::Platform::SetDataDir(dataDir);
    const std::filesystem::path file = engine::Platform::DataDir() / engine::PreferenceStore::kFileName;
    std::string why;
    auto entries = engine::PreferenceStore::ReadSnapshot(file, &why);
    if (!entries) {
        err << "error: cannot read the preference store " << file.string() << " (" << why << ")\n";
        return 1;
    }
    const std::string saveKey = game::GameDataCipher::ReadKeySetting();
    for (const auto& [key, text] : *entries) out << key << " = " << Shown(key, text, saveKey) << "\n";
    return 0;
}

int RunToolPrefsDump(const std::string& dataDir) { return RunToolPrefsDump(dataDir, std::cout, std::cerr); }

}  // namespace app
