/*
 * Builds game objects from JSON templates and scenes, then checks their fields, references,
 * callback order and logged errors. Text or a resource key becomes a template, and instantiating
 * it yields a new object tree whose internal references point into that tree. Bad input shows up
 * as log lines and a null or partial result, so those tests capture the log before loading. Scene
 * loads are only requested by a call and take effect while the core ticks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/resources.hpp"
#include "engine/scene/template.hpp"
#include "engine/testing/engine_fixture.hpp"
#include "test_types.hpp"

using namespace engine;
using coretest::Recorder;

namespace {

class Templates : public ::testing::Test {
protected:
    // The resource root, the template library and the journal are shared by all tests in the
    // process, so each is set afresh here. One test below points the root at a temporary directory
    // and depends on this to restore it for the next. The core is a member and therefore already
    // exists when this runs.
    void SetUp() override {
        coretest::registerCoreTestTypes();
        Resources::setRoot(TEST_FIXTURES_DIR "/core/fixtures/resources");
        TemplateLibrary::global().clear();
        coretest::journal().clear();
    }
    testkit::CoreEngine core;
};

TEST_F(Templates, CopyIsNamedCloneAndInternalReferencesPointIntoTheCopy) {
    GameObject* a = instantiate("box");
    GameObject* b = instantiate("box");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "box(Clone)");
    EXPECT_EQ(b->name(), "box(Clone)");
    auto* ra = a->getComponent<Recorder>();
    auto* lidA = a->transform().find("lid");
    ASSERT_TRUE(ra && lidA);
    EXPECT_EQ(ra->other.get(), &lidA->gameObject());
    EXPECT_EQ(ra->peer.get(), lidA->gameObject().getComponent<Recorder>());
    EXPECT_EQ(lidA->gameObject().getComponent<Recorder>()->other.get(), a);
    // With two copies alive, a reference resolved to the wrong tree would show here: b's root must
    // not point at a's lid.
    EXPECT_NE(b->getComponent<Recorder>()->other.get(), &lidA->gameObject());
    EXPECT_EQ(ra->numbers, (std::vector<int>{1, 2, 3}));
    // 128 / 255 is about 0.50196, so the tight tolerance tells it apart from a plain 0.5.
    EXPECT_NEAR(ra->tint.g, 128 / 255.f, 1e-6f);
    EXPECT_NEAR(ra->tint.a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(ra->offset, Vec3(1, 2, 0));
    EXPECT_EQ(a->tag(), "crate");
    EXPECT_NEAR(lidA->localEulerAngles().z, 90.f, 1e-3f);
    EXPECT_EQ(lidA->localScale(), Vec3(2.f));
    // The event's target is part of the copy too: invoking it on a's root sets lastFloat on a's
    // own lid.
    ra->onHit.invoke();
    EXPECT_FLOAT_EQ(lidA->gameObject().getComponent<Recorder>()->lastFloat, 1.5f);
}

TEST_F(Templates, AwakeRunsForActiveObjectsBeforeParentingInactiveWaits) {
    GameObject* parent = GameObject::create("holder");
    auto t = TemplateLibrary::global().get("box");
    ASSERT_TRUE(t);
    GameObject* copy = t->instantiate();
    // Each object gets awake and enable together, the parent before its child. The inactive child
    // named hidden is absent from the list, because its callbacks wait until it is activated.
    EXPECT_EQ(coretest::journal(),
              (std::vector<std::string>{"box.awake", "box.enable", "lid.awake", "lid.enable"}));
    EXPECT_FALSE(copy->getComponent<Recorder>()->hadParentAtAwake);
    // Parenting happens after instantiate has returned, which is why awake saw no parent.
    copy->transform().setParent(&parent->transform(), false);
    coretest::journal().clear();
    copy->transform().find("hidden")->gameObject().setActive(true);
    EXPECT_EQ(coretest::journal(), (std::vector<std::string>{"hidden.awake", "hidden.enable"}));
}

TEST_F(Templates, NestedTemplatesTakeOverrides) {
    GameObject* s = instantiate("crate_stack");
    ASSERT_TRUE(s);
    Transform* top = s->transform().find("top");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(top->gameObject().renderLayer(), 5);
    // An override on one nested child must not spread to its sibling: top is on render layer 5
    // while bottom stays on 0.
    EXPECT_EQ(s->transform().find("bottom")->gameObject().renderLayer(), 0);
    EXPECT_EQ(top->gameObject().getComponent<Recorder>()->other.get(),
              &top->find("lid")->gameObject());
}

TEST_F(Templates, BadDataIsLoggedWithFileAndPlaceAndSkipped) {
    // Every fragment in expect must appear in the log, and instantiates says whether an object
    // still results. A template that includes itself yields one, as does one with bad fields, but
    // malformed JSON or a refused key gives null. For missing_key only the null result is checked.
    struct Case {
        const char* key;
        std::vector<std::string> expect;
        bool instantiates;
    } cases[] = {
        {"broken", {"prefabs/broken.json: malformed JSON"}, false},
        {"loop_a", {"includes itself"}, true},
        {"missing_key", {}, false},
        {"bad_fields",
         {"unknown component type 'NoSuchType'", "unknown field 'nosuchfield'",
          "field 'label' expects a string", "field 'numbers'", "reference 'missing/child'",
          "field 'tint'", "children[0]"},
         true},
        {"../secret", {"refused key"}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Emptied for each case so that nothing loaded earlier is reused, and done before the
        // capture starts, so the log holds only what this case's load reports.
        TemplateLibrary::global().clear();
        testkit::LogCapture log;
        GameObject* go = instantiate(c.key);
        EXPECT_EQ(go != nullptr, c.instantiates);
        for (auto& e : c.expect)
            EXPECT_TRUE(log.contains(e)) << e;
        // One bad field or child does not take the rest with it: the component with the faulty
        // fields and the child named ok are both still created.
        if (go && std::string(c.key) == "bad_fields") {
            EXPECT_NE(go->getComponent<Recorder>(), nullptr);
            EXPECT_NE(go->transform().find("ok"), nullptr);
        }
    }
}

// {"name": "n0", "children": [{"name": "n1", "children": [ ... {"name": "n<levels-1>"<leaf>}]}]}
std::string chain(int levels, const std::string& leaf = "") {
    std::string out;
    // The first loop opens the levels and the second closes them. For two levels it opens n0 with
    // a children list, then n1 followed by leaf. The closing loop adds "}" for n1 and "]}" for n0;
    // only the innermost level has no list to close.
    for (int i = 0; i < levels; ++i)
        out += "{\"name\": \"n" + std::to_string(i) + "\"" +
               (i + 1 < levels ? ", \"children\": [" : leaf);
    for (int i = 0; i < levels; ++i)
        out += i == 0 ? "}" : "]}";
    return out;
}

TEST_F(Templates, NumbersOutOfRangeAreLoggedAndSkipped) {
    testkit::LogCapture log;
    // The layer is 2^32 + 5, which would pass as a valid 5 if it were cut to 32 bits. 1e300 and
    // -1e39 are valid doubles but lie beyond the range of a float, whose largest value is about
    // 3.4e38.
    auto t = Template::fromText(
        R"({"layer": 4294967301, "position": [1e300, 2],
            "components": [{"type": "Recorder", "numbers": [1, 1e300, 3], "offset": [0, -1e39, 0]}]})",
        "range.json");
    ASSERT_TRUE(t);
    GameObject* go = t->instantiate();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->layer(), 0);
    EXPECT_EQ(go->transform().localPosition(), Vec3(0.f));
    // One bad element rejects the whole list: numbers stays empty instead of becoming 1 and 3. The
    // position and the offset likewise keep their defaults in full.
    EXPECT_TRUE(go->getComponent<Recorder>()->numbers.empty());
    EXPECT_EQ(go->getComponent<Recorder>()->offset, Vec3(0.f));
    EXPECT_TRUE(log.contains("range.json: root: 'layer' must be an integer 0..31"));
    EXPECT_TRUE(log.contains("'position' expects"));
    EXPECT_TRUE(log.contains("field 'numbers' expects an integer"));
    EXPECT_TRUE(log.contains("field 'offset' expects [x, y, z]"));
}

TEST_F(Templates, DeepNestingIsCutWithOneLine) {
    // Far deeper than any stack would take, as a template and as a scene object.
    const std::string deep = chain(100000);
    testkit::LogCapture log;
    auto t = Template::fromText(deep, "deep.json");
    ASSERT_TRUE(t);
    // The cut must be reported once, not once for each of the many thousands of levels below it.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.count("deep.json: root/children[0]/children[0]"), 1);
    EXPECT_EQ(log.count("nest deeper than 64 levels"), 1);
    GameObject* go = t->instantiate();
    ASSERT_TRUE(go);
    // The root is n0, so a path ending at n63 reaches the 64th level, the deepest one allowed.
    EXPECT_NE(go->transform().find(
                  "n1/n2/n3/n4/n5/n6/n7/n8/n9/n10/n11/n12/n13/n14/n15/n16/n17/n18/n19/n20/n21/"
                  "n22/n23/n24/n25/n26/n27/n28/n29/n30/n31/n32/n33/n34/n35/n36/n37/n38/n39/n40/"
                  "n41/n42/n43/n44/n45/n46/n47/n48/n49/n50/n51/n52/n53/n54/n55/n56/n57/n58/n59/"
                  "n60/n61/n62/n63"),
              nullptr);
    log.clear();
    // The same limit must hold when the tree arrives as already parsed JSON, and the capture was
    // cleared so that its message is counted on its own.
    auto sceneRoot = Template::fromJson(nlohmann::json::parse(deep), "scenes/deep.json objects[0]");
    ASSERT_TRUE(sceneRoot);
    EXPECT_EQ(log.count("nest deeper than 64 levels"), 1);
}

TEST_F(Templates, NestedTemplateThatWouldNestTooDeepIsSkipped) {
    // The process id keeps test processes that run at the same time from sharing a directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("deep_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "prefabs");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before anything is instantiated.
    std::ofstream(root / "prefabs" / "tall.json") << chain(40);
    // The limit counts levels across nested templates: 20 + 40 = 60 fits within 64, while the 30 +
    // 40 = 70 of the next file does not.
    std::ofstream(root / "prefabs" / "short.json") << chain(20, R"(, "children": [{"template": "tall"}])");
    std::ofstream(root / "prefabs" / "taller.json") << chain(30, R"(, "children": [{"template": "tall"}])");
    Resources::setRoot(root);
    testkit::LogCapture log;
    EXPECT_NE(instantiate("short"), nullptr);
    EXPECT_TRUE(log.errors.empty());
    GameObject* taller = instantiate("taller");
    // Only the nested template is left out; the outer one is still created.
    ASSERT_NE(taller, nullptr);
    EXPECT_EQ(log.count("nested template 'tall' would nest objects deeper than 64 levels"), 1);
    std::filesystem::remove_all(root);
}

TEST_F(Templates, SyncSceneLoadAppliesAtEndOfTickAndKeepsPersistentObjects) {
    GameObject* keep = GameObject::create("keeper");
    core.engine->dontDestroyOnLoad(keep);
    GameObject::create("old");
    // True means that the request was accepted. The swap waits for the tick, so objects of the
    // current scene remain usable for the rest of the calling code.
    ASSERT_TRUE(core.scenes.loadScene("alpha"));
    EXPECT_NE(core.engine->find("old"), nullptr);  // not in the middle of a call
    core.tick();
    EXPECT_EQ(core.engine->find("old"), nullptr);
    EXPECT_EQ(core.engine->find("keeper"), keep);
    EXPECT_EQ(core.engine->activeSceneName(), "alpha");
    GameObject* ground = core.engine->find("ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->getComponent<Recorder>()->other.get(), core.engine->find("sky/sun"));
    EXPECT_NE(core.engine->find("prop"), nullptr);
    testkit::LogCapture log;
    // A refused load returns false at once and logs one error. It leaves nothing pending, so the
    // tick below keeps alpha as the active scene.
    EXPECT_FALSE(core.scenes.loadScene("nope"));
    EXPECT_FALSE(core.scenes.loadScene("badscene"));
    EXPECT_EQ(log.errors.size(), 2u);
    core.tick();
    EXPECT_EQ(core.engine->activeSceneName(), "alpha");
}

TEST_F(Templates, AsyncLoadReportsProgressHoldsAtNinetyAndActivatesWhenAllowed) {
    GameObject::create("old");
    auto op = core.scenes.loadSceneAsync("beta");
    // Set before the first tick, so the load cannot activate before the hold is in place.
    op->allowSceneActivation = false;
    float last = 0;
    int ticks = 0;
    // The tick limit keeps a load that stalls from hanging the test. Inside the loop progress may
    // stand still but must not fall.
    while (op->progress() < 0.9f && ticks < 500) {
        core.tick();
        ++ticks;
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // At least two ticks are required, which shows that the load is spread over frames and not
    // done in one go.
    EXPECT_GE(ticks, 2);
    // Further ticks must not get past the hold: the operation stays unfinished and the old scene's
    // object stays alive until activation is allowed, after which a single tick completes the
    // change.
    core.tick(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(core.engine->find("old"), nullptr);
    op->allowSceneActivation = true;
    core.tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(core.engine->find("old"), nullptr);
    EXPECT_NE(core.engine->find("obj399/c"), nullptr);
    EXPECT_EQ(core.engine->activeSceneName(), "beta");
}

}  // namespace
