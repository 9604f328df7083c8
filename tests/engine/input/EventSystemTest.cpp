#include "engine/input/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

using EventLog = std::vector<std::string>;

// Writes "<object>:<event>" for every pointer event it receives.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    std::shared_ptr<EventLog> log;
    bool dragThreshold = true;
    std::function<void(Recorder&)> onClick;
    Vec2 lastDragPos{0}, beginDragPos{0};

    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override {
        Write("click");
        if (onClick) onClick(*this);
    }
    void OnBeginDrag(PointerEventData& e) override {
        beginDragPos = e.position;
        Write("begin");
    }
    void OnDrag(PointerEventData& e) override {
        lastDragPos = e.position;
        Write("drag");
    }
    void OnEndDrag(PointerEventData&) override { Write("end"); }
    void OnScroll(PointerEventData& e) override { Write("scroll" + std::to_string(int(e.scrollDelta))); }
    bool UseDragThreshold() const override { return dragThreshold; }

private:
    void Write(const std::string& what) { log->push_back(gameObject()->name() + ":" + what); }
};

// A tappable widget without a down handler.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    std::shared_ptr<EventLog> log;
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject()->name() + ":click"); }
};

// A button: down, up and click, no drag.
class Tappable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::shared_ptr<EventLog> log;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back(gameObject()->name() + ":click"); }
};

// A scroll list: drags only.
class DragOnly : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::shared_ptr<EventLog> log;
    void OnBeginDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":begin"); }
    void OnDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(gameObject()->name() + ":end"); }
};

struct Box {
    Ref<GameObject> go;
    Vec2 min, max;
};

// Pointer routing against a stand-in raycaster: boxes listed later lie on top.
class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        scene.GetSystem<EventSystem>().SetRaycaster([this](Vec2 p) -> GameObject* {
            for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
                if (GameObject* g = it->go.Get(); g && p.x >= it->min.x && p.y >= it->min.y && p.x <= it->max.x && p.y <= it->max.y)
                    return g;
            return nullptr;
        });
    }
    void TearDown() override { Input::Reset(); }

    GameObject* AddBox(const std::string& name, Vec2 mn, Vec2 mx, Transform* parent = nullptr) {
        GameObject* go = scene.CreateGameObject(name, parent);
        boxes.push_back({go, mn, mx});
        return go;
    }
    Recorder* AddRecorder(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = log;
        return r;
    }
    void Frame() { scene.Tick(1.f / 60.f); }
    void Pointer(int id, PointerPhase phase, Vec2 p) {
        Input::InjectPointer(id, phase, p);
        Frame();
    }
    void Tap(int id, Vec2 down, Vec2 up) {
        Pointer(id, PointerPhase::Down, down);
        Pointer(id, PointerPhase::Up, up);
        Frame();
    }
    EventLog Take() {
        EventLog out = *log;
        log->clear();
        return out;
    }

    Scene scene;
    std::vector<Box> boxes;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

TEST_F(Routing, TapGoesToTheTopmostReceiverAndItsNearestHandler) {
    GameObject* below = AddBox("below", {0, 0}, {100, 100});
    AddRecorder(below);
    GameObject* panel = AddBox("panel", {0, 0}, {100, 100});
    AddRecorder(panel);
    // A label on the panel takes the ray but has no handler: its parent answers.
    AddBox("label", {10, 10}, {50, 50}, panel->transform());

    Tap(0, {20, 20}, {22, 21});
    EXPECT_EQ(Take(), (EventLog{"panel:down", "panel:up", "panel:click"}));
    Tap(0, {80, 80}, {80, 80});
    EXPECT_EQ(Take(), (EventLog{"panel:down", "panel:up", "panel:click"}));
    Tap(0, {500, 500}, {500, 500});  // nothing there
    EXPECT_TRUE(Take().empty());
}

TEST_F(Routing, ClickNeedsTheReleaseOverTheSameWidget) {
    AddRecorder(AddBox("a", {0, 0}, {100, 100}));
    AddRecorder(AddBox("b", {200, 0}, {300, 100}));
    Tap(0, {50, 50}, {250, 50});  // slid from a to b: no click anywhere
    EXPECT_EQ(Take(), (EventLog{"a:down", "a:begin", "a:drag", "a:up", "a:end"}));

    // Without a down handler the click handler takes the press.
    auto* c = AddBox("c", {400, 0}, {500, 100})->AddComponent<ClickOnly>();
    c->log = log;
    Tap(0, {450, 50}, {452, 50});
    EXPECT_EQ(Take(), (EventLog{"c:click"}));
}

// A list under its buttons: a drag past the threshold scrolls the list and the button
// does not fire; a small wobble stays a tap.
TEST_F(Routing, DraggingTheListUnderAButtonIsNotAClick) {
    GameObject* list = AddBox("list", {0, 0}, {400, 400});
    Recorder* listRec = AddRecorder(list);
    auto* button = AddBox("button", {0, 0}, {400, 100}, list->transform())->AddComponent<ClickOnly>();
    button->log = log;

    Pointer(0, PointerPhase::Down, {50, 50});
    Pointer(0, PointerPhase::Move, {50, 55});  // under the threshold
    Pointer(0, PointerPhase::Up, {50, 55});
    Frame();
    EXPECT_EQ(Take(), (EventLog{"list:down", "list:up", "button:click"}));

    Pointer(0, PointerPhase::Down, {50, 50});
    Pointer(0, PointerPhase::Move, {50, 58});
    Pointer(0, PointerPhase::Move, {50, 90});
    Pointer(0, PointerPhase::Up, {50, 95});
    Frame();
    EXPECT_EQ(Take(), (EventLog{"list:down", "list:begin", "list:drag", "list:drag", "list:up", "list:end"}));
    // The drag starts where the finger went down, so no distance is lost to the threshold.
    EXPECT_EQ(listRec->beginDragPos, Vec2(50, 50));
    EXPECT_EQ(listRec->lastDragPos, Vec2(50, 95));
}

// A button in a scroll list lets go as soon as the list starts to scroll.
TEST_F(Routing, ScrollingTheListReleasesItsButton) {
    GameObject* list = AddBox("list", {0, 0}, {400, 400});
    list->AddComponent<DragOnly>()->log = log;
    AddBox("button", {0, 0}, {400, 100}, list->transform())->AddComponent<Tappable>()->log = log;
    Pointer(0, PointerPhase::Down, {50, 50});
    Pointer(0, PointerPhase::Move, {50, 80});
    EXPECT_EQ(Take(), (EventLog{"button:down", "button:up", "list:begin", "list:drag"}));
    Pointer(0, PointerPhase::Up, {50, 80});
    EXPECT_EQ(Take(), (EventLog{"list:end"}));  // no second up, no click
}

TEST_F(Routing, WidgetsWithoutThresholdDragFromTheFirstPixel) {
    Recorder* stick = AddRecorder(AddBox("stick", {0, 0}, {200, 200}));
    stick->dragThreshold = false;
    Pointer(0, PointerPhase::Down, {100, 100});
    EXPECT_EQ(Take(), (EventLog{"stick:down", "stick:begin"}));
    Pointer(0, PointerPhase::Move, {101, 100});
    EXPECT_EQ(Take(), (EventLog{"stick:drag"}));
    EXPECT_EQ(stick->lastDragPos, Vec2(101, 100));
    Pointer(0, PointerPhase::Move, {101, 100});  // no motion, no drag event
    EXPECT_TRUE(Take().empty());
    // Dragged far outside and back: a drag handler that is also the press still clicks.
    Pointer(0, PointerPhase::Up, {100, 100});
    EXPECT_EQ(Take(), (EventLog{"stick:drag", "stick:up", "stick:click", "stick:end"}));
}

// Two thumbs: each finger's events stay with the widget it pressed.
TEST_F(Routing, EachFingerKeepsItsOwnWidget) {
    Recorder* left = AddRecorder(AddBox("left", {0, 0}, {100, 100}));
    Recorder* right = AddRecorder(AddBox("right", {200, 0}, {300, 100}));
    left->dragThreshold = right->dragThreshold = false;
    Input::InjectPointer(0, PointerPhase::Down, {50, 50});
    Input::InjectPointer(1, PointerPhase::Down, {250, 50});
    Frame();
    Take();
    // Fingers cross over: their drags still go to where they started.
    Input::InjectPointer(0, PointerPhase::Move, {240, 60});
    Input::InjectPointer(1, PointerPhase::Move, {60, 40});
    Frame();
    EXPECT_EQ(left->lastDragPos, Vec2(240, 60));
    EXPECT_EQ(right->lastDragPos, Vec2(60, 40));
    Take();
    Pointer(1, PointerPhase::Up, {60, 40});
    EXPECT_EQ(Take(), (EventLog{"right:up", "right:end"}));
    Pointer(0, PointerPhase::Up, {240, 60});
    EXPECT_EQ(Take(), (EventLog{"left:up", "left:end"}));
}

// A touch that begins on a widget belongs to the UI until it lifts, even after sliding off
// and in the very frame it lifts; a touch that begins on the world does not.
TEST_F(Routing, PointerOverUiFollowsWhereTheTouchBegan) {
    AddRecorder(AddBox("button", {0, 0}, {100, 100}));
    struct Probe : Component {
        std::vector<bool>* seen = nullptr;
        int id = 0;
        void Update() override { seen->push_back(EventSystem::IsPointerOverUI(id)); }
    };
    std::vector<bool> seen;
    auto* probe = scene.CreateGameObject("probe")->AddComponent<Probe>();
    probe->seen = &seen;
    probe->id = 4;
    Frame();
    seen.clear();

    Pointer(4, PointerPhase::Down, {50, 50});
    Pointer(4, PointerPhase::Move, {500, 500});
    Pointer(4, PointerPhase::Up, {500, 500});
    Frame();
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false}));

    seen.clear();
    Pointer(4, PointerPhase::Down, {500, 500});
    Pointer(4, PointerPhase::Move, {600, 600});
    Pointer(4, PointerPhase::Up, {600, 600});
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false}));

    // The mouse also counts while it only hovers.
    Input::InjectMouseMove({10, 10});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverUI(Input::kMousePointerId));
    Input::InjectMouseMove({300, 300});
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(Input::kMousePointerId));
}

TEST_F(Routing, HandlersThatDestroyOrDisableWidgetsAreSafe) {
    GameObject* a = AddBox("a", {0, 0}, {100, 100});
    Recorder* rec = AddRecorder(a);
    rec->onClick = [this](Recorder& r) { scene.DestroyImmediate(r.gameObject()); };
    Tap(0, {50, 50}, {50, 50});
    EXPECT_EQ(Take(), (EventLog{"a:down", "a:up", "a:click"}));
    Tap(0, {50, 50}, {50, 50});
    EXPECT_TRUE(Take().empty());

    // A widget destroyed while a finger holds it gets no later events.
    GameObject* b = AddBox("b", {0, 0}, {100, 100});
    AddRecorder(b)->dragThreshold = false;
    Pointer(0, PointerPhase::Down, {50, 50});
    Take();
    scene.DestroyImmediate(b);
    Pointer(0, PointerPhase::Move, {70, 70});
    Pointer(0, PointerPhase::Up, {70, 70});
    EXPECT_TRUE(Take().empty());

    // A disabled handler is skipped.
    GameObject* c = AddBox("c", {0, 0}, {100, 100});
    AddRecorder(c)->SetEnabled(false);
    Tap(0, {50, 50}, {50, 50});
    EXPECT_TRUE(Take().empty());
}

TEST_F(Routing, WheelScrollsWhatIsUnderTheMouse) {
    AddRecorder(AddBox("list", {0, 0}, {100, 100}));
    Input::InjectMouseMove({50, 50});
    Input::InjectScroll(2);
    Frame();
    EXPECT_EQ(Take(), (EventLog{"list:scroll2"}));
    Input::InjectMouseMove({500, 50});
    Input::InjectScroll(-1);
    Frame();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
