#pragma once
// AES-256 in CBC mode with PKCS#7 padding, and standard Base64 (RFC 4648 alphabet,
// = padding, no line breaks). Byte strings travel as std::string.
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

constexpr size_t kAesKeySize = 32;
constexpr size_t kAesBlockSize = 16;

std::string Base64Encode(std::string_view bytes);
// Strict: nullopt for characters outside the alphabet, whitespace, a length that is not
// a multiple of four or padding anywhere but the end.
std::optional<std::string> Base64Decode(std::string_view text);

// `key` must be exactly 32 bytes and `iv` exactly 16 (empty iv = sixteen zero bytes);
// nullopt otherwise. Decrypt also fails on a length that is not whole blocks or on bad
// padding, which is what a wrong key or damaged text usually produces.
std::optional<std::string> Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv = {});
std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv = {});

}  // namespace engine::crypto
