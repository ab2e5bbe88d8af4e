/*
 * Builds the world that each shop, badge or banner test runs in, then drives it the way a player
 * would. Set-up first resets process-wide state, lays out a temporary resource root and fills `g`,
 * and only then creates the engine and adds its systems; tear-down closes the save store before
 * the engine goes. Gestures are queued as window pixels and take effect through ticks, so world
 * points pass through one conversion first. The lookups search by object name on every call and
 * keep no pointers between ticks.
 */
#include "tests/interface_types.hpp"
#include "tests/interface_shop/shop_fixture.hpp"

#include <algorithm>
#include <numeric>

#include "engine/text/rich_text_label.hpp"
#include "interface/menu_types.hpp"

// These field names are the strings popmessages() asks for. A name that differs on one side raises
// no error: the request just shows an empty text or 0.
ENGINE_DEFINE_TYPE(popmessagestandin, "popmessage") {
    t.field("message", &popmessagestandin::message);
    t.field("sortinglayer", &popmessagestandin::sortinglayer);
    t.field("sortingorder", &popmessagestandin::sortingorder);
    t.field("delay", &popmessagestandin::delay);
    t.field("waktu", &popmessagestandin::waktu);
}

namespace shoptest {

namespace {

// The generated atlases, loaded once per process: parsing every page for each test would be
// most of the suite's time. These tests never draw, so no texture is tied to one engine.
const std::vector<std::shared_ptr<engine::SpriteCollection>>& atlases() {
    // The first call moves the global resource root to the generated resources, so a caller has to
    // set its own root afterwards, as SetUp does.
    static std::vector<std::shared_ptr<engine::SpriteCollection>> list = [] {
        engine::Resources::setRoot(TEST_RESOURCES_DIR);
        std::vector<std::shared_ptr<engine::SpriteCollection>> out;
        for (const std::string& key : engine::Resources::listFolder("atlas", {".json"}))
            if (auto c = engine::SpriteCollection::load(key)) out.push_back(c);
        return out;
    }();
    return list;
}

// The type must match exactly, with no conversion: asking for a float where the field holds an int
// gives 0, the same as a field that doesn't exist.
template <class T>
T fieldof(const engine::Component& c, const char* name) {
    const engine::FieldInfo* f = c.type().findField(name);
    if (!f) return T{};
    const engine::Value v = f->get(c);
    if (const T* p = std::get_if<T>(&v.v)) return *p;
    return T{};
}

}  // namespace

void ShopTest::SetUp() {
    fixtureTypes::registerInterfaceBase();
    registerShopTypes();
    registerMenuTypes();  // the scenes carry the back key
    // The registry outlives a single test, so the name is looked up first and an existing
    // "popmessage" type is left in place.
    if (!engine::TypeRegistry::global().find("popmessage")) popmessagestandin::staticType();
    engine::setDebugLogging(true);
    engine::setLogToStderr(false);
    StateRecord::reset();
    zub::seedRandom(7);
    engine::random().reseed(7);
    zub::resetButtonSlots();
    engine::Screen::setSize(kW, kH);
    engine::Screen::setDpi(96.f);

    // The process id keeps test processes running side by side out of each other's folders. With
    // id 1234 a test named "Buys/0" gets "1234_Buys_0"; the slash would otherwise name a
    // subfolder.
    std::string tag = std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(tag.begin(), tag.end(), '/', '_');  // parameterised names hold a slash
    root = fs::temp_directory_path() / ("shop_test_" + tag);
    data = fs::temp_directory_path() / ("shop_data_" + tag);
    // Leftovers of an interrupted run must go first, because creating a link over an existing name
    // throws.
    fs::remove_all(root);
    fs::remove_all(data);
    fs::create_directories(root / "prefabs");
    fs::create_directories(data);
    const fs::path content = fs::path(TEST_FIXTURES_DIR).parent_path() / "content";
    // Linked folders are the source folders themselves, so nothing may be written through them.
    // "prefabs" is a real folder of copies because fixture templates replace some of its files
    // below.
    for (const char* d : {"scenes", "l10n", "settings", "text"})
        fs::create_directory_symlink(content / d, root / d);
    for (const char* d : {"atlas", "fonts", "audio"})
        fs::create_directory_symlink(fs::path(TEST_RESOURCES_DIR) / d, root / d);
    for (const auto& f : fs::directory_iterator(content / "prefabs"))
        fs::copy_file(f.path(), root / "prefabs" / f.path().filename());
    const fs::path fixtures = fs::path(TEST_FIXTURES_DIR) / "interface_shop" / "fixtures";
    for (const auto& f : fs::directory_iterator(fixtures / "prefabs"))
        fs::copy_file(f.path(), root / "prefabs" / f.path().filename(),
                      fs::copy_options::overwrite_existing);

    const auto& list = atlases();
    engine::Resources::setRoot(root);
    engine::SpriteCollection::clearRegistry();
    for (const auto& c : list) {
        engine::SpriteCollection::add(c);
        g.allatlas[c->name()] = c;
        for (const auto& d : c->definitions())
            g.zubpic.emplace(d.name, c->name());
    }
    g.landscapemode = true;
    // World units; the h values are the halves of the two above, and windowpx() relies on the same
    // height of 3.2 when there is no camera.
    g.screenwid = 5.68f;
    g.screenhei = 3.2f;
    g.hscreenwid = 2.84f;
    g.hscreenhei = 1.6f;
    g.itempaid.assign(g.itemprice.size(), 0);
    // The chosen character and background are both owned, so owned() starts at 2.
    g.itempaid[16] = g.itempaid[42] = 1;
    g.chosencharacter = 16;
    g.chosenbackground = 42;

    // A new engine: no templates, tables or layer names of an earlier test; the data folder is
    // its own.
    core = std::make_unique<engine::testkit::CoreEngine>();
    engine::DataFolder::setOverride(data);
    log.clear();
    engine::InputConfig ic;
    ic.pollWindowEvents = false;
    input = &core->engine->addSystem<engine::InputSystem>(ic);
    auto& physics = core->engine->addSystem<engine::PhysicsWorld>();
    core->engine->addSystem<engine::ToolkitSystem>();
    core->engine->addSystem<engine::TweenSystem>();
    if (auto table = engine::LayerSettings::load("physics"))
        engine::applyLayerSettings(*table, &physics);
    zub::clearsortingorders();
}

void ShopTest::TearDown() {
    engine::saveStore().close();  // while the folder is still the engine's
    core.reset();
    engine::SpriteCollection::clearRegistry();
    StateRecord::reset();
    zub::resetButtonSlots();
    engine::Screen::setSize(1280, 720);
    engine::setLogToStderr(true);
    fs::remove_all(root);
    fs::remove_all(data);
}

// A failed ASSERT here leaves only this function, and the calling test carries on.
void ShopTest::openshop() {
    loadscene("shop");
    // 0.3 s to the opening, then the switch's three frames.
    tick(24);
    ASSERT_EQ(g.shopcategory, 1);
    ASSERT_FALSE(shop()->switching());
}

engine::Vec2 ShopTest::windowpx(engine::Vec2 world) const {
    engine::GameObject* o = zub::find("GUIcamera");
    engine::ToolkitCamera* gui = o ? o->getComponent<engine::ToolkitCamera>() : nullptr;
    // Without a camera the view is 3.2 units high, or 168.75 pixels per unit: (1, 0.5) becomes
    // (648.75, 185.625). Window y grows downwards, hence the minus.
    if (!gui) return {kW / 2 + world.x * kH / 3.2f, kH / 2 - world.y * kH / 3.2f};
    const engine::Vec2 s = gui->worldToScreen(world);
    return {s.x, static_cast<float>(kH) - s.y};
}

void ShopTest::tap(engine::Vec2 world) {
    input->queuePointerDown(windowpx(world));
    tick();
    input->queuePointerUp();
    tick();
}

void ShopTest::drag(engine::Vec2 a, engine::Vec2 b, int steps, int hold) {
    input->queuePointerDown(windowpx(a));
    tick();
    // Counting from 1 makes the last move land exactly on b; the defaults take 1 + 12 + 30 + 1 =
    // 44 ticks.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input->queuePointerMove(windowpx(a + (b - a) * t));
        tick();
    }
    tick(hold);
    input->queuePointerUp();
    tick();
}

UIshop* ShopTest::shop() const {
    engine::GameObject* o = zub::find("UIshop");
    return o ? o->getComponent<UIshop>() : nullptr;
}

itembox* ShopTest::box(int row) const {
    engine::GameObject* o = zub::find("itembox (" + std::to_string(row) + ")");
    return o ? o->getComponent<itembox>() : nullptr;
}

engine::Vec2 ShopTest::buttonof(int row) const {
    itembox* b = box(row);
    // With no box or button the point lies far outside the view, so a tap there misses the shop.
    if (!b) return {100.f, 100.f};
    engine::GameObject* button = b->buttonprice.get();
    if (!button || !button->activeInHierarchy()) button = b->buttonequipt.get();
    if (!button) return {100.f, 100.f};
    const engine::Vec3 p = button->transform().position();
    return {p.x, p.y};
}

std::vector<popmessagerequest> ShopTest::popmessages() const {
    std::vector<popmessagerequest> out;
    const engine::TypeInfo* type = engine::TypeRegistry::global().find("popmessage");
    for (engine::GameObject* o : zub::findallgameobjectswithname("popmessage(Clone)")) {
        if (!o->isAlive()) continue;
        popmessagerequest r;
        // An object lacking the component still counts as a request, with default fields but its
        // real position and parent.
        if (engine::Component* c = type ? o->getComponent(*type) : nullptr) {
            r.message = fieldof<std::string>(*c, "message");
            r.sortinglayer = fieldof<std::string>(*c, "sortinglayer");
            r.sortingorder = fieldof<int>(*c, "sortingorder");
            r.delay = fieldof<float>(*c, "delay");
            r.waktu = fieldof<float>(*c, "waktu");
        }
        r.position = o->transform().position();
        r.hasparent = o->transform().parent() != nullptr;
        out.push_back(r);
    }
    return out;
}

int ShopTest::owned() {
    return std::accumulate(g.itempaid.begin(), g.itempaid.end(), 0);
}

}  // namespace shoptest
