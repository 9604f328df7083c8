// Fuzz target for the save record reader: the first byte picks one of the stored records,
// the rest is the stored text. Any text reads or is refused without faults; a record that
// reads writes a text that reads back to the very same record.
#include "game/save/SaveJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

template <class T>
void RoundTrip(std::string_view text) {
    std::string why;
    std::optional<T> first = game::savejson::FromJson<T>(text, &why);
    if (!first) {
        Check(!why.empty());
        return;
    }
    std::string written = game::savejson::ToJson(*first);
    std::optional<T> second = game::savejson::FromJson<T>(written);
    Check(second.has_value());
    Check(game::savejson::ToJson(*second) == written);
}

using Reader = void (*)(std::string_view);
constexpr Reader kReaders[] = {
    RoundTrip<game::UserSaveData>,        RoundTrip<game::UserEtcInfo>,      RoundTrip<game::GamePlayTime>,
    RoundTrip<game::TutorialSaveData>,    RoundTrip<game::TankSaveData>,     RoundTrip<game::FactorySaveData>,
    RoundTrip<game::RadarSaveData>,       RoundTrip<game::UserItemData>,     RoundTrip<game::QuestSaveData>,
    RoundTrip<game::StageBuildingSaveData>, RoundTrip<game::SoldierSaveData>, RoundTrip<game::SoldierSlotSaveData>,
    RoundTrip<game::DropItemSaveData>,    RoundTrip<game::SupplyBoxSaveData>, RoundTrip<game::DropBoxSaveData>,
    RoundTrip<game::VehicleSaveData>,     RoundTrip<game::NotiSaveData>,     RoundTrip<game::PrisonSaveData>,
    RoundTrip<game::BossSaveData>,        RoundTrip<game::ShopRvSaveData>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Reader read = kReaders[data[0] % std::size(kReaders)];
    read(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
