/*
 * Checks when and in what order a scene calls its components' hooks. Recorder components append
 * "tag.hook" strings to one shared list, and the tests advance frames by hand with a fixed step
 * and compare the list with the exact order expected. Destruction takes effect only as a frame
 * runs to its end, so tests that destroy something run a frame before they look at the result. The
 * later tests apply the same approach to scene loading, pause and quit messages, and lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    void OnCreate() override { calls.push_back(tag + ".create"); }
    void OnEnable() override { calls.push_back(tag + ".enable"); }
    void OnStart() override { calls.push_back(tag + ".start"); }
    void OnUpdate() override { calls.push_back(tag + ".update"); }
    void OnLateUpdate() override { calls.push_back(tag + ".late"); }
    void OnDisable() override { calls.push_back(tag + ".disable"); }
    void OnDestroy() override { calls.push_back(tag + ".destroy"); }

private:
    std::string tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list is global and Time is reset through a static call, so without this the calls and
    // time of one test would carry into the next.
    void SetUp() override {
        calls.clear();
        Time::Reset();
    }
    void Frame() { loop.RunFrame(0.1f); }

    // Must stay above the loop, which is initialised from it: members are built in declaration
    // order and torn down in reverse.
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(LifecycleTest, CreatedThenEnabledThenStartedBeforeTheFirstUpdate) {
    scene.CreateObject("a").AddComponent<Recorder>("a");
    // Both hooks run inside AddComponent, before any frame; start waits for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "a.enable"}));
    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, DestroyedObjectReceivesNothingAfterItsFrameAndItsRefReadsEmpty) {
    SceneObject& object = scene.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>("a");
    const Ref<Recorder> ref(recorder);
    const Ref<SceneObject> objectRef(object);
    Frame();
    calls.clear();

    scene.Destroy(object);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frame();
    // The frame after the request delivers no update or late update, even though the object still
    // exists until that frame ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.disable", "a.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(ref.Get(), nullptr);

    calls.clear();
    Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(LifecycleTest, ComponentOnAnInactiveObjectWaitsForActivation) {
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    parent.SetActive(false);
    // The object's own flag is on, but its parent is inactive, so even OnCreate is held back and
    // the frame below records nothing.
    child.AddComponent<Recorder>("c");
    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    // Activating the parent runs the postponed hooks at once, with no frame in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.create", "c.enable"}));
    parent.SetActive(false);
    EXPECT_EQ(calls.back(), "c.disable");
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, DisabledComponentIsSkippedAndStartsOnlyOnceWhenReenabled) {
    Recorder& recorder = scene.CreateObject("a").AddComponent<Recorder>("a");
    Frame();
    recorder.SetEnabled(false);
    // Drops the first frame's calls and any made by disabling. The final list then shows what
    // enabling again brings: an enable and updates, but no second start.
    calls.clear();
    Frame();
    EXPECT_TRUE(calls.empty());
    recorder.SetEnabled(true);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.enable", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, InstantiatedTemplateCreatesAllComponentsBeforeAnyOnCreate) {
    struct Probe : Component {
        void OnCreate() override {
            // Looks for a Recorder that the recipe adds later and on a child object. It is found
            // only if OnCreate is held back until the whole recipe has been built.
            sawSibling = GetSceneObject().GetComponentInChildren<Recorder>() != nullptr;
        }
        bool sawSibling = false;
    };
    const Template recipe("Box", [](SceneObject& root) {
        root.AddComponent<Probe>();
        SceneObject& lid = root.GetScene().CreateObject("Lid", &root.GetTransform());
        lid.AddComponent<Recorder>("lid");
    });
    SceneObject& box = scene.Instantiate(recipe, {1, 2, 3});
    EXPECT_EQ(box.Name(), "Box");
    EXPECT_TRUE(box.GetComponent<Probe>()->sawSibling);
    EXPECT_EQ(box.GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_NE(box.GetTransform().Find("Lid"), nullptr);
}

TEST_F(LifecycleTest, FindsComponentsInChildrenIncludingInactiveOnlyWhenAsked) {
    SceneObject& root = scene.CreateObject("root");
    SceneObject& hidden = scene.CreateObject("hidden", &root.GetTransform());
    hidden.AddComponent<Recorder>("h");
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 0u);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    EXPECT_EQ(scene.Find("hidden", true), &hidden);
}

TEST_F(LifecycleTest, DestroyingDuringUpdateIsSafeForOthersInTheSameFrame) {
    struct Killer : Component {
        SceneObject* victim = nullptr;
        void OnUpdate() override {
            if (victim)
                GetScene().Destroy(*victim);
            // Asks only once. The object is gone when the second frame runs, and the pointer would
            // dangle by then.
            victim = nullptr;
        }
    };
    SceneObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Recorder>("v");
    SceneObject& child = scene.CreateObject("child", &victim.GetTransform());
    child.AddComponent<Recorder>("vc");
    scene.CreateObject("killer").AddComponent<Killer>().victim = &victim;
    Frame();
    Frame();
    // Only the killer remains, since destroying the victim takes its child along; each of the two
    // hears its destroy hook once.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "v.destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "vc.destroy"), 1);
}

TEST_F(LifecycleTest, UpdatesKeepCreationOrderAmongComponentsWithoutThem) {
    struct LateOnly : Component {
        void OnLateUpdate() override { calls.push_back("l.late"); }
    };
    // Its hooks are its base's.
    struct Heir : Recorder {
        Heir() : Recorder("b") {}
    };
    SceneObject& first = scene.CreateObject("a");
    first.AddComponent<Recorder>("a");
    scene.CreateObject("plain").AddComponent<Component>();
    scene.CreateObject("l").AddComponent<LateOnly>();
    scene.CreateObject("b").AddComponent<Heir>();
    Frame();
    // Removes the earliest component and adds others after it, so the order has to survive a
    // change in the set and not just the first fill.
    scene.Destroy(first);
    scene.CreateObject("plain2").AddComponent<Component>();
    scene.CreateObject("c").AddComponent<Recorder>("c");
    Frame();
    calls.clear();
    Frame();
    // The late-only component was made before "b", and "c" after both, so late updates run l, b,
    // c. It has no update of its own and does not appear among the updates.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"b.update", "c.update", "l.late", "b.late", "c.late"}));
}

TEST_F(LifecycleTest, LoadingASceneKeepsOnlyObjectsMarkedToSurvive) {
    scene.RegisterBuild(1, [](Scene& s) { s.CreateObject("store"); });
    SceneObject& manager = scene.CreateObject("audio");
    scene.KeepAcrossLoads(manager);
    scene.CreateObject("menu");
    const auto load = scene.LoadSceneAsync(1);
    // Holds the finished load back, so that the old scene must stay whole however many frames
    // pass.
    load->AllowActivation(false);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_FALSE(load->IsDone());
    // Progress stops at 0.9 until activation is allowed; the menu is still found at this point.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_NE(scene.Find("menu"), nullptr);

    load->AllowActivation(true);
    // One frame makes the switch: the unmarked menu goes, the kept object stays and the registered
    // builder's store appears.
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(scene.Find("menu"), nullptr);
    EXPECT_NE(scene.Find("audio"), nullptr);
    EXPECT_NE(scene.Find("store"), nullptr);
    EXPECT_EQ(scene.ActiveBuildIndex(), 1);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
    struct App : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override {
            seen.push_back(paused ? "pause" : "resume");
        }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    App& app = scene.CreateObject("app").AddComponent<App>();
    loop.NotifyPause(true);
    loop.NotifyPause(false);
    loop.RequestQuit();
    // A repeated request must not reach the components again, so the list below holds a single
    // "quit".
    loop.RequestQuit();
    EXPECT_EQ(app.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(loop.QuitRequested());
}

// Destroyed a few at a time, objects and lone components, then more than half: the rest
// still hear the pause, once each and in the order they were made, with those made since,
// and the scene still counts, finds and visits its objects in that order.
TEST_F(LifecycleTest, PauseReachesTheRemainingComponentsInCreationOrderAsOthersGo) {
    struct Listener : Component {
        explicit Listener(std::string tag) : tag(std::move(tag)) {}
        void OnApplicationPause(bool) override { calls.push_back(tag); }
        std::string tag;
    };
    std::vector<SceneObject*> objects;
    std::vector<Listener*> listeners;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(&scene.CreateObject("o" + std::to_string(i)));
        listeners.push_back(&objects.back()->AddComponent<Listener>(std::to_string(i)));
    }
    // Clears, sends one pause and returns a copy of the list, so each check sees a single pass.
    const auto heard = [this] {
        calls.clear();
        loop.NotifyPause(true);
        return calls;
    };
    // Reads the order through the object lookup, which can differ from the order in which the
    // pause is heard.
    const auto visited = [this] {
        std::vector<std::string> tags;
        for (const Listener* listener : scene.FindObjectsOfType<Listener>())
            tags.push_back(listener->tag);
        return tags;
    };
    scene.Destroy(*objects[1]);
    // Destroys the component alone; its object stays in the scene and still counts.
    scene.Destroy(*listeners[4]);
    Frame();
    EXPECT_EQ(heard(), (std::vector<std::string>{"0", "2", "3", "5", "6", "7"}));
    scene.Destroy(*objects[0]);
    scene.Destroy(*objects[2]);
    scene.Destroy(*listeners[6]);
    Frame();
    // Of the eight objects, o0, o1 and o2 are gone. o4 and o6 lost only their listeners, which
    // leaves five.
    EXPECT_EQ(scene.ObjectCount(), 5u);
    objects[3]->AddComponent<Listener>("8");
    EXPECT_EQ(heard(), (std::vector<std::string>{"3", "5", "7", "8"}));
    // Listener "8" sits on o3. The pause follows component creation and reaches it last, while the
    // lookup goes object by object and lists it right after "3".
    EXPECT_EQ(visited(), (std::vector<std::string>{"3", "8", "5", "7"}));
    scene.CreateObject("o9").AddComponent<Listener>("9");
    scene.Destroy(*objects[5]);
    Frame();
    EXPECT_EQ(heard(), (std::vector<std::string>{"3", "7", "8", "9"}));
    // Takes both "3" and "8" with it, since they share this object.
    scene.Destroy(*objects[3]);
    Frame();
    EXPECT_EQ(visited(), (std::vector<std::string>{"7", "9"}));
    scene.Destroy(*listeners[7]);
    Frame();
    EXPECT_EQ(scene.ObjectCount(), 4u);  // o4, o6 and o7 without their listeners, and o9
    EXPECT_EQ(scene.Find("o3"), nullptr);
    // The pointer taken at creation still matches, so removing other objects must not move this
    // one.
    EXPECT_EQ(scene.Find("o6"), objects[6]);
    EXPECT_EQ(heard(), (std::vector<std::string>{"9"}));
    EXPECT_EQ(visited(), (std::vector<std::string>{"9"}));
}

}  // namespace
}  // namespace engine
