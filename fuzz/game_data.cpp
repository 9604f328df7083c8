// Fuzz target for the "GameData" decoder. With an even first byte the rest is taken as
// the stored text (Base64 of the cipher): it decodes or is refused, never faults, and a
// record that decodes encodes back to a text that decodes to the same record. With an odd
// first byte the rest is the plain text under the cipher: encrypting and decrypting gives
// it back byte for byte, and the record parse behind the cipher is exercised directly.
#include "game/save/GameDataCipher.h"
#include "game/save/SaveJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr std::string_view kKey = "fuzzing-key-0123456789abcdef!#%&";
static_assert(kKey.size() == 32);

void CheckDecoded(const std::string& stored) {
    std::string why;
    std::optional<game::UserSaveData> record = game::GameDataCipher::Decode(stored, kKey, &why);
    if (!record) {
        Check(!why.empty());
        return;
    }
    std::string again = game::GameDataCipher::Encode(*record, kKey);
    std::optional<game::UserSaveData> back = game::GameDataCipher::Decode(again, kKey);
    Check(back.has_value());
    Check(game::savejson::ToJson(*back) == game::savejson::ToJson(*record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        CheckDecoded(rest);
        return 0;
    }
    std::string stored = game::GameDataCipher::EncryptText(rest, kKey);
    Check(!stored.empty());
    std::optional<std::string> plain = game::GameDataCipher::DecryptText(stored, kKey);
    Check(plain.has_value() && *plain == rest);
    CheckDecoded(stored);
    return 0;
}
