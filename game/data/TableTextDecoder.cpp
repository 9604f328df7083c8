/*
 * Decode looks at the leading mark, then either checks the text sequence by sequence or converts
 * it with iconv. On both routes a byte that cannot be decoded becomes one replacement character
 * and reading resumes at the next byte, so damage stays local. Plain ASCII is copied straight
 * through. The functions are static and share no state.
 */
#include "game/data/TableTextDecoder.h"

#include <iconv.h>

#include <cerrno>

namespace game {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsAscii(std::string_view bytes) {
    for (unsigned char c : bytes)
        if (c >= 0x80) return false;
    return true;
}

// Length of the valid UTF-8 sequence at s[i], 0 when it is not one.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    size_t len;
    unsigned min;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so neither
    // range counts as a lead byte.
    if (c >= 0xC2 && c <= 0xDF) len = 2, min = 0x80;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, min = 0x800;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, min = 0x10000;
    else return 0;
    if (i + len > s.size()) return 0;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. EA
    // B0 80 goes 0xA, 0x2B0, 0xAC00 and returns 3.
    unsigned cp = c & (0x3F >> (len - 1));
    for (size_t k = 1; k < len; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    // Refuses overlong forms and surrogates: E0 80 80 yields 0, below the minimum of 0x800, and ED
    // A0 80 yields U+D800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

TableFileEncoding TableTextDecoder::GetFileEncoding(std::string_view b) {
    auto starts = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    if (starts("\xEF\xBB\xBF"sv)) return TableFileEncoding::Utf8;
    // Must be tested before UTF-16LE, whose mark is the first half of this one. The sv suffix
    // keeps the two zero bytes in the literal.
    if (starts("\xFF\xFE\x00\x00"sv)) return TableFileEncoding::Utf32LE;
    if (starts("\xFF\xFE"sv)) return TableFileEncoding::Utf16LE;
    if (starts("\xFE\xFF"sv)) return TableFileEncoding::Utf16BE;
    if (starts("\x2B\x2F\x76"sv)) return TableFileEncoding::Utf7;
    return TableFileEncoding::EucKr;
}

std::string TableTextDecoder::Decode(std::string_view bytes) {
    if (GetFileEncoding(bytes) == TableFileEncoding::Utf8) return SanitizeUtf8(bytes.substr(3));
    return DecodeEucKr(bytes);
}

std::string TableTextDecoder::SanitizeUtf8(std::string_view s) {
    if (IsAscii(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t len = Utf8SequenceLength(s, i);
        if (len == 0) {
            out.append(kReplacement);
            // Skipping one byte keeps what follows a broken lead: C3 41 becomes U+FFFD and then A.
            ++i;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

std::string TableTextDecoder::DecodeEucKr(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);  // EUC-KR keeps ASCII as it is
    iconv_t cd = iconv_open("UTF-8", "EUC-KR");
    if (cd == reinterpret_cast<iconv_t>(-1)) return SanitizeUtf8(bytes);  // no converter: best effort
    std::string out;
    out.resize(bytes.size() * 2 + 16);  // a two-byte EUC-KR character is three bytes of UTF-8
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t written = 0;
    while (inLeft > 0) {
        // Taken anew on each pass because a resize may move the buffer. iconv itself advances in
        // and inLeft, so the next pass resumes where this one stopped.
        char* dst = out.data() + written;
        size_t outLeft = out.size() - written;
        size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        // Also counts what was converted before an error, so that output is kept.
        written = out.size() - outLeft;
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {  // EILSEQ or a sequence cut off at the end: one replacement, skip a byte
            // Bad bytes grow from one to three, so the first estimate can run out here too.
            if (out.size() - written < kReplacement.size()) out.resize(out.size() * 2);
            out.replace(written, kReplacement.size(), kReplacement);
            written += kReplacement.size();
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    out.resize(written);
    return out;
}

}  // namespace game
