/*
 * Reads and writes records of the game's preference store from the command line. Setting parses
 * the value into the record type its key calls for, serialises that record again and stores the
 * result, so the store receives the record's own form and not the text as typed. Dumping walks a
 * snapshot of the store file and turns each entry into a printable line through Shown, which
 * setting also uses to echo what it stored. In both, the data folder is chosen before the save key
 * or the store is looked at.
 */
#include "app/ToolPrefs.h"

#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/save/GameDataCipher.h"
#include "game/save/SaveJson.h"
#include "game/save/UserDataManager.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>

namespace app {
namespace {

// A stored text as a JSON string, so control bytes and broken UTF-8 cannot garble the
// terminal or hide part of the value.
std::string Quoted(std::string_view text) {
    // The replace handler swaps invalid UTF-8 for U+FFFD; the default strict handler would throw
    // on it.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The main record and the backups of it that a damaged start left behind.
bool IsGameDataKey(std::string_view key) {
    std::string_view base = game::UserDataManager::kGameData;
    // A prefix test, so the key of the first backup and every key that extends it count as
    // backups.
    return key == base || key.rfind(game::UserDataManager::BackupKey(base, 1), 0) == 0;
}

std::string Shown(std::string_view key, const std::string& text, const std::string& saveKey) {
    if (text.empty()) return "(empty)";
    if (IsGameDataKey(key)) {
        std::string why;
        // There are three outcomes: decrypted JSON, decrypted text that does not parse, and text
        // that does not decrypt. The last two keep the content visible behind a reason.
        if (auto plain = game::GameDataCipher::DecryptText(text, saveKey, &why)) {
            // With exceptions off, a parse error gives a discarded value; the ordered type keeps
            // the keys in their stored order.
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

// Reads `text` as record T and gives the text the game would store for it.
using Normaliser = std::function<std::optional<std::string>(const std::string& text, std::string* why)>;
// T is fixed when As is called, so readers for different record types fit in one map behind the
// same function type.
template <class T>
Normaliser As() {
    return [](const std::string& text, std::string* why) -> std::optional<std::string> {
        auto record = game::savejson::FromJson<T>(text, why);
        if (!record) return std::nullopt;
        return game::savejson::ToJson(*record);
    };
}

// The record a key holds, by the key's name without its stage number.
std::optional<Normaliser> RecordOf(const std::string& key) {
    using namespace game;
    static const std::map<std::string, Normaliser, std::less<>> whole = {
        {UserDataManager::kEtcUserInfo, As<UserEtcInfo>()},         {UserDataManager::kGamePlayTime, As<GamePlayTime>()},
        {UserDataManager::kTutorialData, As<TutorialSaveData>()},   {UserDataManager::kUserItemData, As<UserItemData>()},
        {UserDataManager::kSoldierData, As<SoldierSaveData>()},     {UserDataManager::kSoldierSlotData, As<SoldierSlotSaveData>()},
        {UserDataManager::kShopRvData, As<ShopRvSaveData>()},       {UserDataManager::kOldFactoryData, As<FactorySaveData>()},
        {UserDataManager::kOldRadarData, As<RadarSaveData>()},
    };
    static const std::map<std::string, Normaliser, std::less<>> perStage = {
        {"TankData", As<TankSaveData>()},           {"FactoryData", As<FactorySaveData>()},
        {"RadarData", As<RadarSaveData>()},         {"QuestData", As<QuestSaveData>()},
        {"BuildingData", As<StageBuildingSaveData>()}, {"DropItemData", As<DropItemSaveData>()},
        {"SupplyBoxData", As<SupplyBoxSaveData>()}, {"DropBoxData", As<DropBoxSaveData>()},
        {"VehicleData", As<VehicleSaveData>()},     {"NotiData", As<NotiSaveData>()},
        {"PrisonData", As<PrisonSaveData>()},       {"BossData", As<BossSaveData>()},
    };
    // Whole keys are tried first, so a fixed key that itself contains an underscore is not cut
    // apart.
    if (auto it = whole.find(key); it != whole.end()) return it->second;
    // For "TankData_12" the cut is at 8: "TankData" picks the record and "12" is the stage. A key
    // without an underscore, or with nothing after it, names no stage.
    const size_t cut = key.rfind('_');
    if (cut == std::string::npos || cut + 1 >= key.size()) return std::nullopt;
    const std::string stage = key.substr(cut + 1);
    // Digits only and no leading zero, so "TankData_0" and "TankData_01" are refused and each
    // stage has just one spelling. The check above guarantees that stage[0] exists.
    if (stage.find_first_not_of("0123456789") != std::string::npos || stage[0] == '0') return std::nullopt;
    if (auto it = perStage.find(key.substr(0, cut)); it != perStage.end()) return it->second;
    return std::nullopt;
}

}  // namespace

int RunToolPrefsSet(const std::string& key, const std::string& value, const std::string& dataDir, std::ostream& out,
                    std::ostream& err) {
    // This comes first because the save key and the store used below belong to this folder.
    if (!dataDir.empty()) engine::Platform::SetDataDir(dataDir);
    std::string stored, why;
    if (key == game::UserDataManager::kGameData) {
        // The main record has its own branch because it is stored encrypted, while RecordOf covers
        // records kept as plain JSON.
        auto record = game::savejson::FromJson<game::UserSaveData>(value, &why);
        // The game reads a main record with no stage to play as damaged.
        if (record && record->playStage < 1) {
            why = "playStage below 1";
            record.reset();
        }
        if (!record) {
            err << "error: the value is not a GameData record (" << why << "); nothing written\n";
            return 1;
        }
        stored = game::GameDataCipher::Encode(*record, game::GameDataCipher::ReadKeySetting());
    } else if (auto normalise = RecordOf(key)) {
        auto text = (*normalise)(value, &why);
        if (!text) {
            err << "error: the value is not a " << key << " record (" << why << "); nothing written\n";
            return 1;
        }
        stored = *text;
    } else {
        err << "error: no saved record is kept under the key " << Quoted(key) << "; nothing written\n";
        return 1;
    }
    engine::PreferenceStore& store = engine::PreferenceStore::Default();
    store.SetString(key, stored);
    // SetString's result is not looked at, so the store's state decides: if it cannot persist, the
    // run must not report success.
    if (!store.IsPersistent()) {
        err << "error: cannot write the preference store in " << engine::Platform::DataDir().string() << "\n";
        return 1;
    }
    // The echo is made from the stored text, so for GameData it also shows that the encrypted form
    // reads back with the save key.
    out << key << " = " << Shown(key, stored, game::GameDataCipher::ReadKeySetting()) << "\n";
    return 0;
}

int RunToolPrefsSet(const std::string& key, const std::string& value, const std::string& dataDir) {
    return RunToolPrefsSet(key, value, dataDir, std::cout, std::cerr);
}

int RunToolPrefsDump(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    // The save key may be set in this folder's settings file.
    if (!dataDir.empty()) engine::Platform::SetDataDir(dataDir);
    const std::filesystem::path file = engine::Platform::DataDir() / engine::PreferenceStore::kFileName;
    std::string why;
    auto entries = engine::PreferenceStore::ReadSnapshot(file, &why);
    // Only an unreadable store ends the dump with 1. A single record that does not decode is
    // printed with its reason and the dump goes on.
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
