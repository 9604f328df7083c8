/*
 * Checks Base64 and AES-256 in CBC mode against fixed answers, by round trips and with malformed
 * input. The decoders and both cipher calls return a result that is empty when they refuse, so a
 * test checks it before reading the value, or calls value(), which throws when there is none.
 * Binary data travels in strings that may hold any byte, zero included, and two small hex helpers
 * make it readable in the tests.
 */
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine::crypto;

std::string Hex(std::string_view bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // The bytes are read as unsigned because a plain char may be signed, and a byte such as 0xf5
    // would then shift to a negative index. As unsigned it gives 15 and 5, hence "f5".
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

std::string Unhex(std::string_view hex) {
    std::string out;
    // Reads two digits at a time. The condition i + 1 < size drops an odd last digit and, unlike
    // size - 1, does not wrap round on empty input. A pair that does not start with a hex digit
    // makes stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

struct B64Case {
    const char* plain;
    const char* encoded;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const B64Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
                             {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (auto c : cases) {
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        auto back = Base64Decode(c.encoded);
        ASSERT_TRUE(back) << c.encoded;
        EXPECT_EQ(*back, c.plain);
    }
}

TEST(Base64, UsesPlusAndSlashAndKeepsEveryByte) {
    std::string all;
    // Covers the zero byte and all those above 127, which code that relies on C strings or signed
    // chars would lose.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    std::string enc = Base64Encode(all);
    EXPECT_NE(enc.find('+'), std::string::npos);
    EXPECT_NE(enc.find('/'), std::string::npos);
    // 256 bytes encode to 344 characters, long enough for an encoder that wraps its lines to show
    // it.
    EXPECT_EQ(enc.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(enc).value(), all);
}

TEST(Base64, RejectsMalformedText) {
    // Covers missing padding, padding in the wrong place or followed by more text, whitespace, and
    // the '-' and '_' of the URL-safe alphabet. Each must be refused outright, not skipped over or
    // partly decoded.
    const char* bad[] = {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm-v", "Zm_v", "Zg==Zg==", "=Zg=", "Zm9 ", "Zg=a"};
    for (const char* b : bad) EXPECT_FALSE(Base64Decode(b)) << b;
}

TEST(Aes, MatchesTheKnownCbcVectorAndPadsAWholeBlock) {
    std::string key = Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
    std::string plain = Unhex("6bc1bee22e409f96e93d7e117393172a");
    auto enc = Aes256CbcEncrypt(plain, key, iv);
    ASSERT_TRUE(enc);
    // A whole block of input gains a whole block of padding.
    ASSERT_EQ(enc->size(), 32u);
    // Only the first block is compared with the known answer; the second holds the padding and is
    // checked through the decryption below.
    EXPECT_EQ(Hex(enc->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    EXPECT_EQ(Aes256CbcDecrypt(*enc, key, iv).value(), plain);
}

TEST(Aes, ZeroVectorIsDeterministicAndRoundTripsEveryLength) {
    std::string key(32, 'k');
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        std::string plain(n, 'x');
        auto a = Aes256CbcEncrypt(plain, key);
        auto b = Aes256CbcEncrypt(plain, key, std::string(16, '\0'));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(*a, *b) << "an empty vector means sixteen zero bytes";
        // Padding is added even when the text already fills its blocks: 15 bytes give 16, 16 give
        // 32 and 100 give 112.
        EXPECT_EQ(a->size(), (n / 16 + 1) * 16);
        EXPECT_EQ(Aes256CbcDecrypt(*a, key).value(), plain);
    }
}

TEST(Aes, RefusesBadKeysAndDamagedText) {
    std::string key(32, 'k');
    EXPECT_FALSE(Aes256CbcEncrypt("x", std::string(31, 'k')));
    EXPECT_FALSE(Aes256CbcEncrypt("x", key, "short-iv"));
    auto enc = Aes256CbcEncrypt("hello world", key).value();
    EXPECT_FALSE(Aes256CbcDecrypt(enc.substr(0, 15), key)) << "not whole blocks";
    // Even an empty text encrypts to one whole block, so an empty input cannot be a valid
    // ciphertext.
    EXPECT_FALSE(Aes256CbcDecrypt("", key));
    // The wrong key almost always leaves invalid padding; this key and text are checked
    // to be one of those cases, so the check is meaningful.
    EXPECT_FALSE(Aes256CbcDecrypt(enc, std::string(32, 'j')));
}

}  // namespace
