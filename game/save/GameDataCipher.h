#pragma once
// The stored form of "GameData": the record's JSON text, encrypted with AES-256-CBC
// (PKCS#7 padding, sixteen zero bytes as the vector) under the 32-character save key,
// then written as standard Base64. The fixed vector makes the same record always give
// the same text.
#include "game/save/UserSaveData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class GameDataCipher {
public:
    // The key every build that reads the same saves must share: the setting "save_key"
    // (settings file, or TANKYARD_SAVE_KEY), else the project's default. Read once; a
    // value that is not exactly 32 ASCII characters is refused with an error (the value
    // itself is never logged) and the default is used.
    static const std::string& Key();
    // Reads the setting now, for tools that look at another data folder.
    static std::string ReadKeySetting();
    static constexpr const char* kDefaultKey = "Tankyard-GameData-Key-2026-01-v1";
    static constexpr const char* kSetting = "save_key";

    static std::string EncryptText(std::string_view plain, std::string_view key);
    // Base64 -> AES -> text; nullopt with the failing step in `error`.
    static std::optional<std::string> DecryptText(std::string_view stored, std::string_view key,
                                                  std::string* error = nullptr);

    static std::string Encode(const UserSaveData& data, std::string_view key);
    // With `problems`, members of the wrong kind keep their defaults and are named there.
    static std::optional<UserSaveData> Decode(std::string_view stored, std::string_view key,
                                              std::string* error = nullptr,
                                              std::vector<std::string>* problems = nullptr);
};

}  // namespace game
