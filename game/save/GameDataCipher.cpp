/*
 * Joins the JSON conversion of SaveJson to the encryption and Base64 steps, in both directions.
 * Encode and Decode handle whole records and lean on EncryptText and DecryptText for the text
 * layer. The key is a parameter of all four, so a caller can use Key() or one read from another
 * setting.
 */
#include "game/save/GameDataCipher.h"

#include "engine/platform/Crypto.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Log.h"
#include "game/save/SaveJson.h"

namespace game {
namespace {
// Length is counted in bytes and each must lie in 0x20 to 0x7E, so a tab (0x09) or a UTF-8 byte
// such as 0xC3 refuses the key.
bool IsUsableKey(const std::string& k) {
    if (k.size() != engine::crypto::kAesKeySize) return false;
    for (char c : k) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    }
    return true;
}
}  // namespace

// ReadKeySetting returns the default without testing it, so its length is checked at compile time.
static_assert(std::char_traits<char>::length(GameDataCipher::kDefaultKey) == engine::crypto::kAesKeySize);

std::string GameDataCipher::ReadKeySetting() {
    std::string k = engine::Settings::GetString(kSetting, kDefaultKey);
    if (IsUsableKey(k)) return k;
    engine::Log::Error("GameDataCipher: the {} setting ({}) is not 32 printable ASCII characters; using the built-in key",
                       kSetting, engine::Settings::EnvName(kSetting));
    return kDefaultKey;
}

const std::string& GameDataCipher::Key() {
    // Initialised on the first call, even if several threads arrive together; a later change of
    // the setting has no effect in this run.
    static const std::string key = ReadKeySetting();
    return key;
}

std::string GameDataCipher::EncryptText(std::string_view plain, std::string_view key) {
    auto cipher = engine::crypto::Aes256CbcEncrypt(plain, key);
    // Only a key of the wrong size fails, and Key() never hands one out.
    return cipher ? engine::crypto::Base64Encode(*cipher) : std::string();
}

std::optional<std::string> GameDataCipher::DecryptText(std::string_view stored, std::string_view key, std::string* error) {
    auto bytes = engine::crypto::Base64Decode(stored);
    if (!bytes) {
        if (error) *error = "not Base64 text";
        return std::nullopt;
    }
    auto plain = engine::crypto::Aes256CbcDecrypt(*bytes, key);
    if (!plain) {
        if (error) *error = "does not decrypt with the save key";
        return std::nullopt;
    }
    return plain;
}

std::string GameDataCipher::Encode(const UserSaveData& data, std::string_view key) {
    return EncryptText(savejson::ToJson(data), key);
}

std::optional<UserSaveData> GameDataCipher::Decode(std::string_view stored, std::string_view key, std::string* error,
                                                   std::vector<std::string>* problems) {
    auto plain = DecryptText(stored, key, error);
    // DecryptText has already written the failing step to `error`.
    if (!plain) return std::nullopt;
    std::string why;
    auto data = savejson::FromJson<UserSaveData>(*plain, &why, problems);
    if (!data && error) *error = "decrypted text does not parse: " + why;
    return data;
}

}  // namespace game
