// Table scanning speed on a generated 10 MB table shaped like the game's tables
// (numbers, names, quoted texts with commas and escaped line breaks), beside a plain
// split of the same bytes at line feeds and commas: the price of the quote-aware
// separator rule and of typing every cell.
//
//   bench_csv --benchmark_counters_tabular=true
#include "game/data/CsvParser.h"
#include "game/data/TableTextDecoder.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace {

const std::string& TenMegabyteTable() {
    static const std::string text = [] {
        std::string t = "StageNo,Index,Id,QuestType,QuestGoalType,QuestImage,GoalLevel,GoalAmount,RewardType,"
                        "RewardAmount,Rate,Desc\r\n";
        const char* types[] = {"Upgrade", "Kill", "GetItem", "SellItem", "Build", "LevelUp", "Equip"};
        const char* goals[] = {"Hp", "Damage", "Tank", "Oil", "Market", "Soldier", "BossShark"};
        unsigned n = 0;
        while (t.size() < 10u * 1024 * 1024) {
            ++n;
            t += std::to_string(n % 9 + 1) + "," + std::to_string(n % 40) + "," + std::to_string(n) + "," +
                 types[n % 7] + "," + goals[(n / 7) % 7] + ",icon_quest_" + std::to_string(n % 13) + "," +
                 std::to_string(n % 5) + "," + std::to_string(10 + n % 990) + ",Gold," + std::to_string(n * 7 % 5000) +
                 "," + std::to_string(n % 100) + "." + std::to_string(n % 10) + ",";
            t += n % 3 ? "\"Destroy " + std::to_string(n % 20) + " tanks, then sell the oil\\nat the market\"" : "Plain goal";
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

void BM_ParseTable(benchmark::State& state) {
    const std::string& text = TenMegabyteTable();
    size_t rows = 0;
    for (auto _ : state) {
        game::Table table = game::CsvParser::ParseData(text);
        rows = table.rows.size();
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}

// The reader's whole path: decoding without a byte-order mark (EUC-KR), then parsing.
void BM_DecodeAndParseTable(benchmark::State& state) {
    const std::string& text = TenMegabyteTable();
    for (auto _ : state) {
        game::Table table = game::CsvParser::ParseData(game::TableTextDecoder::Decode(text));
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The floor: every line and every comma found, nothing cleaned, typed or stored.
void BM_PlainLineSplit(benchmark::State& state) {
    const std::string& text = TenMegabyteTable();
    for (auto _ : state) {
        size_t lines = 0, fields = 0;
        std::string_view rest(text);
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            for (size_t p = line.find(','); p != std::string_view::npos; p = line.find(',', p + 1)) ++fields;
            ++lines;
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_ParseTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndParseTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineSplit)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
