#include "app/ContentCheck.h"

#include "app/GameApp.h"
#include "engine/audio/SoundBank.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/data/CSVReader.h"
#include "game/data/TableDataManager.h"
#include "game/services/PublisherSettings.h"
#include "game/ui/LocalizationTable.h"
#include "game/ui/StringsOlvenic.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace app {
namespace {

// The ten game tables as the start-up loads them. Unlike the game, which plays on with
// an empty table, the check counts a missing file as a problem: the shipped game has all ten.
void CheckTables(std::vector<std::string>& problems) {
    game::CSVReader* reader = game::CSVReader::instance();
    if (!reader) {
        problems.push_back("StreamingAssets/Table: (reader): the table reader could not be created");
        return;
    }
    reader->readPath = game::CSVReader::ReadPath::Desktop;
    for (const std::string& name : game::TableDataManager::TableNames()) {
        const std::filesystem::path file = game::CSVReader::FullPath(name);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            problems.push_back(file.string() + ": (file): missing game table");
            continue;
        }
        // An empty file (or a header alone) loads without a word and leaves the table
        // empty, which the game then plays as "no such row" everywhere.
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto table = game::CSVReader::ParseBytes(bytes);
        if (!table || table->rows.empty()) problems.push_back(file.string() + ": (rows): empty game table, no rows");
    }
    game::TableDataManager tables;
    bool finished = false;
    tables.LoadGameTable([&] { finished = true; });
    problems.insert(problems.end(), tables.Errors().begin(), tables.Errors().end());
    if (!finished && tables.Errors().empty()) problems.push_back("StreamingAssets/Table: (load): the tables did not finish loading");
}

// The publisher's settings are optional (without them the fresh defaults pace the ads),
// but a file that is there must read whole: the game would only log and ignore it.
void CheckPublisherSettings(std::vector<std::string>& problems) {
    const std::filesystem::path file = engine::Resources::StreamingAssetsDir() / game::PublisherSettings::kFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    auto text = engine::Resources::ReadText(file);
    std::string why = "cannot be read";
    if (!text || !game::PublisherSettings::Parse(*text, &why)) problems.push_back(file.string() + ": (settings): " + why);
}

}  // namespace

std::vector<std::string> CheckContent() {
    RegisterAllTypes();
    std::vector<std::string> problems;
    engine::Scene scratch;
    for (const std::string& path : engine::Resources::List(".json")) {
        auto tpl = engine::Template::Load(path);
        if (!tpl) {
            problems.push_back(engine::Resources::Resolve(path, ".json").string() + ": (root): not a readable JSON template");
            continue;
        }
        engine::GameObject* root = nullptr;
        auto errors = engine::BuildForCheck(scratch, *tpl, &root);
        problems.insert(problems.end(), errors.begin(), errors.end());
        if (root) scratch.DestroyImmediate(root);
    }
    // A damaged sound file still "exists" for the templates that name it; the game would
    // only find out when the sound is first played.
    for (const std::string& name : engine::SoundBank::Names()) {
        auto errors = engine::SoundBank::Check(name);
        problems.insert(problems.end(), errors.begin(), errors.end());
    }
    CheckTables(problems);
    CheckPublisherSettings(problems);
    // Each keyword's row is checked by its text; the table itself here.
    for (const std::string& p : game::ShippedLocalizationTable().problems)
        problems.push_back("Resources/LocalString/" + game::StringsOlvenic::stringsResourceFileName + ".txt: " + p);
    return problems;
}

int RunContentCheck() {
    // The loaders log what they trip over; the report below already names each problem
    // with its file and path, so the same fault is not printed twice.
    engine::Log::SetQuiet(true);
    auto problems = CheckContent();
    engine::Log::SetQuiet(false);
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("content check: %zu templates, %zu tables, no problems\n", engine::Resources::List(".json").size(),
                    game::TableDataManager::TableNames().size());
        return 0;
    }
    std::fprintf(stderr, "content check: %zu problem(s)\n", problems.size());
    return 1;
}

}  // namespace app
