#pragma once
// Reads one game table file of the streaming data folder and hands its parsed rows back.
//
//   CSVReader::instance()->ReadNew("Table/Table_Quest", [](std::shared_ptr<const Table> t) {
//       if (!t) { /* the file could not be read */ }
//   });
//
// On desktop platforms the result arrives before ReadNew returns. On the phone the tables
// lie inside the installed package and are fetched by a request that completes in a later
// frame, so the result arrives from a routine on this object; several reads may be in flight
// and finish in any order. Every platform can run either path (tests use both).
#include "game/core/SceneSingleton.h"
#include "game/data/Table.h"
#include "game/data/TableTextDecoder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class CSVReader : public Immortal<CSVReader> {
public:
    using Result = std::function<void(std::shared_ptr<const Table>)>;
    enum class ReadPath { Desktop, Phone };

    static ReadPath PlatformPath();
    ReadPath readPath = PlatformPath();
    // Phone path: frames a package request takes for a file (default one). Tests give
    // different files different times to check that results are taken in completion order.
    std::function<int(const std::string& file)> requestFrames;

    // `file` is relative to the streaming data folder, without extension ("Table/Table_Quest").
    void ReadNew(const std::string& file, Result result);

    static Table ParseData(std::string_view text);
    static TableFileEncoding GetFileEncoding(std::string_view bytes) { return TableTextDecoder::GetFileEncoding(bytes); }
    // Decoding and parsing of a whole file's bytes (both paths end here).
    static std::shared_ptr<const Table> ParseBytes(std::string_view bytes);
    static std::filesystem::path FullPath(const std::string& file);

private:
    engine::Routine PackageRequest(std::string file, Result result);
};

}  // namespace game
