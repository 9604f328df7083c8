#pragma once
// Turns a table file's bytes into UTF-8 text. Only the UTF-8 byte-order mark is honoured:
// a file with it is UTF-8 (mark dropped), every other file is read as EUC-KR, the encoding
// the older tables were saved in (files with a UTF-16/32 or UTF-7 mark take that branch too).
#include <string>
#include <string_view>

namespace game {

enum class TableFileEncoding { EucKr = 0, Utf8 = 1, Utf16LE = 2, Utf16BE = 3, Utf32LE = 4, Utf7 = 5 };

class TableTextDecoder {
public:
    // Byte-order-mark sniffing; EucKr when there is no mark.
    static TableFileEncoding GetFileEncoding(std::string_view bytes);
    // UTF-8 text; undecodable bytes become U+FFFD so the text is always valid UTF-8.
    static std::string Decode(std::string_view bytes);

    static std::string DecodeEucKr(std::string_view bytes);
    static std::string SanitizeUtf8(std::string_view bytes);
};

}  // namespace game
