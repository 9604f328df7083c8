/*
 * Encrypts and decrypts whole byte strings through OpenSSL's EVP interface, and converts bytes to
 * and from Base64 text. Both cipher directions share Run, which checks sizes before touching
 * OpenSSL and returns nullopt on failure. The Base64 pair packs three bytes into a 24-bit number
 * and cuts it into four 6-bit indices, or reverses that.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace engine::crypto {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Run(bool encrypt, std::string_view in, std::string_view key, std::string_view iv) {
    if (key.size() != kAesKeySize) return std::nullopt;
    std::array<unsigned char, kAesBlockSize> ivBytes{};
    if (!iv.empty()) {
        if (iv.size() != kAesBlockSize) return std::nullopt;
        std::copy(iv.begin(), iv.end(), ivBytes.begin());
    }
    // Padding adds at least one byte, so even an empty plaintext encrypts to a full block and
    // valid ciphertext is never empty.
    if (!encrypt && (in.empty() || in.size() % kAesBlockSize != 0)) return std::nullopt;
    // EVP lengths are ints; anything near that size is not a save record.
    if (in.size() > (1u << 30)) return std::nullopt;

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, ivBytes.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7

    // Leaves room for the padding: 5 bytes encrypt to 16, and 16 bytes to 32.
    std::string out(in.size() + kAesBlockSize, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1) {
        return std::nullopt;
    }
    // Writes the last block after what Update produced. When decrypting, this is where the padding
    // is checked, so a failure here discards the bytes already in out.
    if (EVP_CipherFinal_ex(ctx.get(), o + len, &tail) != 1) return std::nullopt;
    // Cuts the buffer to the bytes really written; decrypted text is shorter than its input.
    out.resize(static_cast<size_t>(len + tail));
    return out;
}
}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Goes through unsigned char because a negative char would spread its sign bits over the
    // neighbouring bytes in v.
    auto byte = [&](size_t n) { return static_cast<unsigned char>(bytes[n]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        // Eight bits need two characters, the second filled up with four zero bits: "M" gives 19
        // and 16, so "TQ==".
        uint32_t v = byte(i) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        // Padding is counted in the final group alone; elsewhere '=' reaches DecodeChar and is
        // refused.
        if (last) {
            if (text[i + 3] == '=') pad = text[i + 2] == '=' ? 2 : 1;
        }
        uint32_t v = 0;
        for (int j = 0; j < 4; ++j) {
            // Padded places shift in zeros so the real bytes keep their positions. "TQ==" gives
            // 0x4D0000, and with pad 2 only the top byte, "M", is written.
            if (j >= 4 - pad) {
                v <<= 6;
                continue;
            }
            int d = DecodeChar(text[i + static_cast<size_t>(j)]);
            if (d < 0) return std::nullopt;  // also catches '=' in the middle
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Run(true, plain, key, iv);
}

std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Run(false, cipher, key, iv);
}

}  // namespace engine::crypto
