#include "engine/anim/ParticleRandom.h"

namespace engine {
namespace {
uint64_t g_nextSeed = 1;  // main thread only, like the rest of the scene
}
uint64_t ParticleRandom::NextSeed() { return g_nextSeed++; }
void ParticleRandom::ResetSeeds(uint64_t first) { g_nextSeed = first; }
}  // namespace engine
