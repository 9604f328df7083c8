/*
 * Loads a table file as raw bytes, then decodes and parses them. ReadNew calls back at once on the
 * Desktop path, while the Phone path goes through PackageRequest and waits for frames first. On
 * both, a null table means the file could not be read, and an empty file gives a table without
 * rows.
 */
#include "game/data/CSVReader.h"

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "game/data/CsvParser.h"

#include <fstream>
#include <sstream>

namespace game {

namespace {

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    // With the error_code overload a failing file check returns false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on ss but not badbit on in, so it returns an empty string rather
    // than nothing.
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

}  // namespace

CSVReader::ReadPath CSVReader::PlatformPath() {
#if defined(__ANDROID__)
    return ReadPath::Phone;
#else
    return ReadPath::Desktop;
#endif
}

std::filesystem::path CSVReader::FullPath(const std::string& file) {
    return engine::Resources::StreamingAssetsDir() / (file + ".csv");
}

Table CSVReader::ParseData(std::string_view text) { return CsvParser::ParseData(text); }

std::shared_ptr<const Table> CSVReader::ParseBytes(std::string_view bytes) {
    if (bytes.empty()) return std::make_shared<const Table>();
    std::string text = TableTextDecoder::Decode(bytes);
    return std::make_shared<const Table>(CsvParser::ParseData(text));
}

void CSVReader::ReadNew(const std::string& file, Result result) {
    if (readPath == ReadPath::Phone) {
        StartCoroutine(PackageRequest(file, std::move(result)));
        return;
    }
    std::optional<std::string> bytes = ReadBytes(FullPath(file));
    if (!bytes) {
        engine::Log::Info("no file {}", file);
        result(nullptr);
        return;
    }
    result(ParseBytes(*bytes));
}

// Takes its arguments by value because the routine outlives the ReadNew call that started it.
engine::Routine CSVReader::PackageRequest(std::string file, Result result) {
    // The loop waits before it counts: 3 gives three frames, and 0 or less still gives one, so the
    // result never arrives inside ReadNew.
    int frames = requestFrames ? requestFrames(file) : 1;
    do {
        co_await engine::NextFrame{};
    } while (--frames > 0);
    // The request's own outcome: a failed request gives no table and no log line.
    std::optional<std::string> bytes = ReadBytes(FullPath(file));
    if (!bytes) {
        result(nullptr);
        co_return;
    }
    result(ParseBytes(*bytes));
}

}  // namespace game
