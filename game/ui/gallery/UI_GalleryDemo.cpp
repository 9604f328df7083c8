/*
 * Runs one endless routine that feeds both counters from their value lists. A shared step number
 * picks the entry, and each list wraps at its own length, so with four values step 5 shows index
 * 1.
 */
#include "game/ui/gallery/UI_GalleryDemo.h"

#include "game/ui/tween/RollingNumber.h"

namespace game {

void UI_GalleryDemo::Reflect(engine::Fields<UI_GalleryDemo>& f) {
    f("goldCounter", &UI_GalleryDemo::goldCounter);
    f("oilCounter", &UI_GalleryDemo::oilCounter);
    f("goldValues", &UI_GalleryDemo::goldValues);
    f("oilValues", &UI_GalleryDemo::oilValues);
    f("oilCapacity", &UI_GalleryDemo::oilCapacity);
    f("interval", &UI_GalleryDemo::interval);
}

void UI_GalleryDemo::Start() { StartCoroutine(Cycle()); }

engine::Routine UI_GalleryDemo::Cycle() {
    int gold = 0, oil = 0;
    for (size_t step = 0;; ++step) {
        if (!goldValues.empty()) {
            int next = goldValues[step % goldValues.size()];
            // The capacity 0 makes the counter write a plain number, while the oil counter below
            // gets oilCapacity and writes "37/50".
            if (RollingNumber* c = goldCounter.Get()) c->PlayToTime(gold, next, 0);
            // Remembered even when the counter is missing; the next roll starts from here, so the
            // number does not jump between steps.
            gold = next;
        }
        if (!oilValues.empty()) {
            int next = oilValues[step % oilValues.size()];
            if (RollingNumber* c = oilCounter.Get()) c->PlayToTime(oil, next, oilCapacity);
            oil = next;
        }
        // A non-positive interval would roll every frame; a gallery has no use for that.
        co_await engine::WaitGameTime{interval > 0.1f ? interval : 0.1f};
    }
}

}  // namespace game
