#pragma once
// Keeps the UI gallery's counters rolling, so the counters can be judged at work: every
// `interval` seconds each counter rolls to the next value of its list.
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"

#include <vector>

namespace game {

class RollingNumber;

class UI_GalleryDemo : public engine::Component {
public:
    engine::Ref<RollingNumber> goldCounter;
    engine::Ref<RollingNumber> oilCounter;
    std::vector<int> goldValues{1250, 380, 9999, 0};
    std::vector<int> oilValues{37, 50, 12, 0};
    int oilCapacity = 50;
    float interval = 2.5f;

    static void Reflect(engine::Fields<UI_GalleryDemo>& f);
    void Start() override;

private:
    engine::Routine Cycle();
};

}  // namespace game
