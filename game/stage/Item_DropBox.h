#pragma once
// A box left by a destroyed vehicle or a freed prison. It waits for its hold time on the
// wall clock (so also while the game is closed) and opens into rewards drawn from its rows
// of the drop-box table when the pickup sensor touches it. A video box opens for free the
// first time its box id is met; later ones need a rewarded video.
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/data/DropItemBoxTableData.h"
#include "game/data/TableDataManager.h"
#include "game/save/StageObjectSaveData.h"

#include <functional>
#include <vector>

namespace game {

// The model a box shows for the kind of its table rows.
struct DropBoxLook {
    BoxType boxType = BoxType::None;
    engine::Ref<engine::GameObject> look;
    static void Reflect(engine::Fields<DropBoxLook>& f) { f("boxType", &DropBoxLook::boxType)("look", &DropBoxLook::look); }
};

class Item_DropBox : public engine::Component {
public:
    ItemType itemType = ItemType::None;  // set on the template
    engine::Ref<engine::GameObject> supplyBoxEffect;
    std::vector<DropBoxLook> looks;
    int dropDataId = 0;
    bool isGet = false;  // opened
    DropBoxInfo dropBoxInfo;
    bool hasInfo = false;
    float remainTime = 0;

    static void Reflect(engine::Fields<Item_DropBox>& f) {
        f("itemType", &Item_DropBox::itemType)("supplyBoxEffect", &Item_DropBox::supplyBoxEffect)("looks", &Item_DropBox::looks);
    }

    ItemType GetItemType() const { return itemType; }

    void InitDropBox(int dataId, DropBoxInfo boxInfo, float remainTime);
    // Opens the box: pays every rate-0 row and one row drawn by rate, then removes the box.
    void GetDropBox();

    // The rows a box pays, in order: every rate-0 row at once, then the row whose running
    // sum of rates first exceeds r, where `draw(total)` gives r in 0 .. total - 1 and is
    // called only when some row has a rate.
    static std::vector<const DropItemBoxTableData*> ChooseRows(const TableDataManager::Rows<DropItemBoxTableData>& rows,
                                                               const std::function<int(int total)>& draw);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void ShowLook();
    void Pay(const DropItemBoxTableData& row);
    void Remove();
    engine::Routine Countdown();
};

}  // namespace game
