#pragma once
// Claiming a completed quest's reward: the event, the claimed mark, the payment.
#include "engine/scene/MathTypes.h"

namespace game {

struct QuestData;

namespace QuestReward {
// `iconPos` is where the reward's currency icons fly from (the popup's reward icon).
void Claim(const QuestData& quest, const engine::Vec3& iconPos);
}  // namespace QuestReward

}  // namespace game
