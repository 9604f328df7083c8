/*
 * Turns sound names into rendered clips and caches them by their bare name. Get is the cached way
 * in: on a miss it calls Load, which reads the description, validates it and has SoundSynth render
 * the samples. Check shares the reading and validation but renders nothing.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/SoundDesc.h"
#include "engine/audio/SoundSynth.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"

#include <functional>
#include <map>
#include <optional>

namespace engine {
namespace {
constexpr const char* kExt = ".sound";

std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> c;
    return c;
}
std::string PathOf(const std::string& name) { return "Sounds/" + SoundBank::NameOf(name); }
}  // namespace

std::string SoundBank::NameOf(const std::string& nameOrPath) {
    std::string n = nameOrPath;
    // "Sounds/shot.sound" loses its first 7 characters, then its last 6, leaving "shot". A bare
    // ".sound" is kept whole, since stripping it would leave an empty name.
    if (n.rfind("Sounds/", 0) == 0) n = n.substr(7);
    if (n.size() > 6 && n.compare(n.size() - 6, 6, kExt) == 0) n.resize(n.size() - 6);
    return n;
}

bool SoundBank::Exists(const std::string& name) { return !NameOf(name).empty() && Resources::Exists(PathOf(name), kExt); }

std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> out;
    for (auto& p : Resources::List(kExt)) {
        if (p.rfind("Sounds/", 0) == 0) out.push_back(p.substr(7));
    }
    return out;
}

namespace {
// Reads and checks the description; problems go to ctx.
std::optional<SoundDesc> ReadDesc(const std::string& name, LoadContext& ctx) {
    auto text = Resources::ReadText(Resources::Resolve(PathOf(name), kExt));
    if (!text) {
        ctx.Error("sound \"" + name + "\" not found");
        return std::nullopt;
    }
    auto desc = SoundDesc::Parse(*text, ctx);
    // Validation only adds errors. A description that parsed is still returned, so Load renders it
    // even with values out of range.
    if (desc) desc->Validate(ctx);
    return desc;
}
}  // namespace

std::shared_ptr<const AudioClip> SoundBank::Load(const std::string& nameOrPath, std::vector<std::string>* errors) {
    const std::string name = NameOf(nameOrPath);
    LoadContext ctx(Resources::Resolve(PathOf(name), kExt).string());
    std::shared_ptr<const AudioClip> clip;
    if (auto desc = ReadDesc(name, ctx)) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->sampleRate = kSampleRate;
        // Seeded by the name: a sound's noise is the same every run.
        c->samples = SoundSynth::Render(*desc, kSampleRate, std::hash<std::string>{}(name) | 1);
        clip = std::move(c);
    }
    if (errors) *errors = ctx.errors();
    return clip;
}

std::vector<std::string> SoundBank::Check(const std::string& nameOrPath) {
    const std::string name = NameOf(nameOrPath);
    LoadContext ctx(Resources::Resolve(PathOf(name), kExt).string());
    ReadDesc(name, ctx);
    return ctx.errors();
}

std::shared_ptr<const AudioClip> SoundBank::Get(const std::string& nameOrPath) {
    const std::string name = NameOf(nameOrPath);
    auto& cache = Cache();
    // The key is the stripped name, so "shot" and "Sounds/shot" share one entry. A stored null is
    // returned as it is, without another read.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::vector<std::string> errors;
    auto clip = Load(name, &errors);
    for (auto& e : errors) Log::Error("{}", e);
    cache[name] = clip;  // a missing sound is remembered too, and reported only once
    return clip;
}

void SoundBank::Preload() {
    // Names already cached come straight back, so a later Preload doesn't render them again.
    for (auto& n : Names()) Get(n);
}

// Clips the mixer still holds outlive this through their shared pointers; the next Get renders a
// new copy.
void SoundBank::ClearCache() { Cache().clear(); }

}  // namespace engine
