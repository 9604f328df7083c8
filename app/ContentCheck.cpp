#include "app/ContentCheck.h"

#include "app/GameApp.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <cstdio>

namespace app {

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
    return problems;
}

int RunContentCheck() {
    auto problems = CheckContent();
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("content check: %zu templates, no problems\n", engine::Resources::List(".json").size());
        return 0;
    }
    std::fprintf(stderr, "content check: %zu problem(s)\n", problems.size());
    return 1;
}

}  // namespace app
