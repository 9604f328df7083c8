/*
 * Writes JSON templates into a temporary resource folder, loads and instantiates them, then checks
 * the built objects, their node references and the messages for bad input. The fixture points the
 * resource root at that folder and empties the template cache before and after each test. A test
 * therefore writes its files first, then loads them by resource path and builds them into a scene
 * of its own.
 */
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// The gap before 7 matters: a reader that took the position in the name list would give 2 for
// Heavy.
enum class Kind { None = 0, Fast = 1, Heavy = 7 };
}  // namespace
TANK_ENUM_NAMES(Kind, {"None", 0}, {"Fast", 1}, {"Heavy", 7});

namespace {
struct Entry {
    int level = 0;
    std::string label;
    static void Reflect(Fields<Entry>& f) { f("level", &Entry::level)("label", &Entry::label); }
};

struct Probe : Component {
    float speed = 0;
    bool on = false;
    Kind kind = Kind::None;
    Vec3 offset{0};
    Color tint;
    std::vector<Entry> entries;
    Ref<Transform> muzzle;
    Ref<Probe> other;
    TemplateRef bullet;
    bool fieldsSeenInAwake = false;
    // Records whether a plain field and a node reference were both filled before Awake ran. 3.5 is
    // the speed given in the Tank template of the first test.
    void Awake() override { fieldsSeenInAwake = speed == 3.5f && muzzle; }
    static void Reflect(Fields<Probe>& f) {
        f("speed", &Probe::speed)("on", &Probe::on)("kind", &Probe::kind)("offset", &Probe::offset)("tint", &Probe::tint)(
            "entries", &Probe::entries)("muzzle", &Probe::muzzle)("other", &Probe::other)("bullet", &Probe::bullet);
    }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("tank_tpl_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Resources" / "Prefab");
        oldRoot = Resources::Root();
        Resources::SetRoot(dir);
        // Tests reuse paths such as Prefab/Tank with different contents, so a template cached by
        // an earlier test must not be served here.
        Template::ClearCache();
        TypeRegistry::Instance().Register<Probe>("Probe");
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Log::SetQuiet(false);
        Resources::SetRoot(oldRoot);
        Template::ClearCache();
        std::filesystem::remove_all(dir);
    }
    // Takes a resource path without its extension, as Template::Load does. The temporary stream
    // closes at the end of its statement, so the text is on disk before the caller loads it.
    void Write(const std::string& path, const std::string& text) {
        auto p = dir / "Resources" / (path + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::filesystem::path dir, oldRoot;
};

TEST_F(TemplateTest, ReadsEveryFieldKindAndResolvesNodeReferences) {
    Write("Prefab/Bullet", R"({"name":"Bullet"})");
    // Node paths start at the object that carries the component: Turret/Muzzle is looked up from
    // Tank. The two Probes give kind once by name and once by number, so both forms are read.
    Write("Prefab/Tank", R"({
      "name": "Tank", "tag": "Player", "layer": 8, "position": [1,2,3],
      "components": [{"type":"Probe", "speed": 3.5, "on": true, "kind": "Heavy", "offset": [1,0,2],
                      "tint": "#ff000080", "entries": [{"level": 2, "label": "a"}, {"level": 5}],
                      "muzzle": "Turret/Muzzle", "other": "Turret", "bullet": "Prefab/Bullet"}],
      "children": [{"name": "Turret", "components": [{"type": "Probe", "kind": 1}],
                    "children": [{"name": "Muzzle", "position": [0,0,2]}]}]
    })");
    Scene s;
    LogCapture cap;
    GameObject* go = Instantiate(Template::Load("Prefab/Tank"));
    ASSERT_NE(go, nullptr);
    // Empty log text means no field, type or reference in the template was complained about.
    EXPECT_EQ(cap.Text(), "");
    auto* p = go->GetComponent<Probe>();
    EXPECT_TRUE(p->fieldsSeenInAwake) << "fields and references are in place before Awake";
    EXPECT_EQ(p->kind, Kind::Heavy);
    EXPECT_EQ(p->entries.size(), 2u);
    EXPECT_EQ(p->entries[1].level, 5);
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(p->muzzle.Get(), go->transform()->Find("Turret/Muzzle"));
    EXPECT_EQ(p->other->kind, Kind::Fast) << "enums by number";
    EXPECT_EQ(go->tag(), "Player");
    EXPECT_EQ(go->layer(), 8);
    // World position adds up along the parents: Tank (1,2,3), Turret with no offset, Muzzle
    // (0,0,2).
    EXPECT_EQ(p->muzzle->position(), Vec3(1, 2, 5));
    auto copy = Instantiate(p->bullet);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Bullet");
}

TEST_F(TemplateTest, NestedTemplatesOverrideTheirRootAndKeepTheirOwnPaths) {
    Write("Prefab/Turret", R"({"name":"Turret","components":[{"type":"Probe","muzzle":"Barrel"}],
                               "children":[{"name":"Barrel"}]})");
    // The name and position beside "template" replace those of the nested root, so Tank must say
    // Top/Barrel, not Turret/Barrel. The nested Probe still finds Barrel from its own root,
    // whatever that root is now called.
    Write("Prefab/Tank", R"({"name":"Tank","children":[{"template":"Prefab/Turret","name":"Top","position":[0,1,0]}],
                             "components":[{"type":"Probe","muzzle":"Top/Barrel"}]})");
    Scene s;
    GameObject* go = Instantiate(Template::Load("Prefab/Tank"));
    Transform* top = go->transform()->Find("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(top->gameObject()->GetComponent<Probe>()->muzzle.Get(), top->Find("Barrel"));
    EXPECT_EQ(go->GetComponent<Probe>()->muzzle.Get(), top->Find("Barrel"));
}

TEST_F(TemplateTest, ProblemsNameTheFileAndThePath) {
    // Each mistake is deliberate: a misspelt field, an unknown enum name, a dead node path, an
    // unregistered component type and an absent nested template.
    Write("Prefab/Broken", R"({"name":"B","components":[{"type":"Probe","speeed":1,"kind":"Slow","muzzle":"Nope"}],
                               "children":[{"name":"C","components":[{"type":"Ghost"}]},{"template":"Prefab/Missing"}]})");
    Scene s;
    auto tpl = Template::Load("Prefab/Broken");
    // The file is valid JSON, so loading succeeds; its mistakes only come out when the objects are
    // built.
    ASSERT_TRUE(tpl);
    GameObject* root = nullptr;
    // One bad entry does not stop the build: the later problems are still collected and a root is
    // still handed back.
    auto errors = BuildForCheck(s, *tpl, &root);
    std::string all;
    for (auto& e : errors) all += e + "\n";
    const std::string file = (dir / "Resources" / "Prefab" / "Broken.json").string();
    EXPECT_NE(all.find(file + ": components[0](Probe).speeed: unknown field"), std::string::npos) << all;
    EXPECT_NE(all.find("components[0](Probe).kind: unknown member \"Slow\""), std::string::npos) << all;
    EXPECT_NE(all.find("components[0](Probe).muzzle: broken node reference \"Nope\""), std::string::npos) << all;
    EXPECT_NE(all.find("children/C.components[0](Ghost): unknown component type \"Ghost\""), std::string::npos) << all;
    EXPECT_NE(all.find("broken template reference \"Prefab/Missing\""), std::string::npos) << all;
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeInHierarchy()) << "a checked copy is never activated";
}

TEST_F(TemplateTest, MissingOrMalformedFilesLoadAsNull) {
    Write("Prefab/Bad", "{ not json");
    // SetUp silenced the log, yet the capture still receives the messages.
    LogCapture cap;
    EXPECT_EQ(Template::Load("Prefab/Bad"), nullptr);
    EXPECT_EQ(Template::Load("Prefab/Absent"), nullptr);
    EXPECT_TRUE(cap.Contains("not valid JSON"));
    EXPECT_TRUE(cap.Contains("template \"Prefab/Absent\" not found"));
    Scene s;
    // Instantiate takes the null from a failed load and passes null on, so the two calls can be
    // chained.
    EXPECT_EQ(Instantiate(Template::Load("Prefab/Absent")), nullptr);
}

}  // namespace
