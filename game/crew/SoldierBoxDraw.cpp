/*
 * Draws one soldier from a box by weight and adds it to the save. OpenSoldierBox fetches the rows,
 * lets DrawSoldierBoxRow pick an index, and checks the soldier table before it touches the save,
 * so a failed draw leaves the crew unchanged. The random source is passed in as a function, which
 * lets the weighting run with chosen numbers.
 */
#include "game/crew/SoldierBoxDraw.h"

#include "engine/platform/Random.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "game/data/TableDataManager.h"
#include "game/save/UserDataManager.h"

namespace game {

int DrawSoldierBoxRow(const std::vector<SoldierBoxTableData>& rows, const std::function<int(int)>& below) {
    // Negative weights would let the running sum fall back; they count as nothing.
    long long sum = 0;
    for (const SoldierBoxTableData& r : rows) sum += r.Rate > 0 ? r.Rate : 0;
    // An empty list ends here too, with a sum of 0. The upper bound is the largest int, because
    // `below` takes an int.
    if (sum <= 0 || sum > 0x7fffffff) {
        engine::Log::Warn("soldier box {}: the weights of its {} rows sum to {}; nothing is drawn",
                          rows.empty() ? 0 : rows.front().BoxId, rows.size(), sum);
        return -1;
    }
    const int pick = below(static_cast<int>(sum));
    long long running = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        running += rows[i].Rate > 0 ? rows[i].Rate : 0;
        // With weights 50, 0 and 30 the sum is 80: a pick of 49 gives row 0, and 50 gives row 2,
        // since the total is still 50 at row 1. The strict comparison is what keeps a row of
        // weight 0 from being drawn.
        if (running > pick) return static_cast<int>(i);
    }
    return static_cast<int>(rows.size()) - 1;  // a source answering past its range
}

int OpenSoldierBox(int boxId) {
    const TableDataManager* tables = TableDataManager::instance();
    const auto* rows = tables ? tables->GetSoldierBoxTableDatas(boxId) : nullptr;
    if (!rows || rows->empty()) {
        engine::Log::Warn("soldier box {}: no rows in the box table; nothing is drawn", boxId);
        return -1;
    }
    const std::vector<SoldierBoxTableData> list(rows->begin(), rows->end());
    const int index = DrawSoldierBoxRow(list, [](int n) { return engine::Random::Range(0, n); });
    if (index < 0) return -1;
    const SoldierBoxTableData& row = list[static_cast<size_t>(index)];
    // A box naming a soldier the soldier table lacks would add a crew member no screen can show.
    if (!tables->GetSoldierTableData(row.SoldierId, 1, row.SoldierGrade)) {
        engine::Log::Warn("soldier box {}: soldier {} ({}) has no level-1 row in the soldier table; nothing is added",
                          boxId, row.SoldierId, engine::EnumName(row.SoldierGrade));
        return -1;
    }
    UserDataManager* ud = UserDataManager::instance();
    // The id is read before the soldier is added, because adding one moves the next id on.
    const int dataId = ud->NextSoldierDataId();
    ud->SetNewSoldierData(row.SoldierId, row.SoldierGrade);
    return dataId;
}

}  // namespace game
