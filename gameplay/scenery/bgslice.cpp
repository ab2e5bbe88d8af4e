/*
 * Builds a continuous band of scenery out of single strips. At its start a strip looks up its kind
 * in a table whose member pointers say which picture list and index in g to use; strips of one
 * kind share that index, so each picks up where the one before stopped. The cekout routine then
 * waits until the strip nears the view edge, asks for a successor joined to its right end, and
 * lastly waits until the strip has left on the other side and can die.
 */
#include "gameplay/scenery/bgslice.hpp"

#include "engine/core/game_object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(bgslice, "bgslice") {
    t.field("kind", &bgslice::kind);
    t.field("prefabname", &bgslice::prefabname);
}

namespace {

enum class ItemRule {
    None,
    /// Even odds: the item goes, or shows the next picture of a shuffle bag.
    Bag,
    /// Kept, as "speedsign", only on the strip that advanced the index to 3, and then rarely.
    SpeedSign,
};

// One table row. The pointers to members are applied to g when a strip starts, so a row names
// which list and index to use without holding either. The item fields matter only under
// ItemRule::Bag and keep their defaults otherwise.
struct StripKind {
    const char* kind;
    const char* key;
    StateRecord::StringList StateRecord::*pictures;
    int StateRecord::*index;
    ItemRule rule = ItemRule::None;
    StateRecord::StringList StateRecord::*items = nullptr;
    const char* bag = nullptr;
};

// clang-format off
const StripKind kKinds[] = {
    {"bgslicestreet",      "street",      &StateRecord::bgslicestreet,      &StateRecord::bgslicestreetindex},
    {"bgslicefence",       "fence",       &StateRecord::bgslicefence,       &StateRecord::bgslicefenceindex},
    {"bgsliceparkpath",    "parkpath",    &StateRecord::bgsliceparkpath,    &StateRecord::bgsliceparkpathindex},
    {"bgsliceparkgrass1",  "parkgrass1",  &StateRecord::bgsliceparkgrass1,  &StateRecord::bgsliceparkgrass1index,
     ItemRule::Bag, &StateRecord::parkgrass1item, "parkgrass1item"},
    {"bgsliceparkgrass2",  "parkgrass2",  &StateRecord::bgsliceparkgrass2,  &StateRecord::bgsliceparkgrass2index},
    {"bgsliceparktrees1",  "parktrees1",  &StateRecord::bgsliceparktrees1,  &StateRecord::bgsliceparktrees1index},
    {"bgsliceparktrees2",  "parktrees2",  &StateRecord::bgsliceparktrees2,  &StateRecord::bgsliceparktrees2index},
    {"bgslicedesertroad",  "desertroad",  &StateRecord::bgslicedesertroad,  &StateRecord::bgslicedesertroadindex},
    {"bgslicedesertland1", "desertland1", &StateRecord::bgslicedesertland1, &StateRecord::bgslicedesertland1index,
     ItemRule::SpeedSign},
    {"bgslicedesertland2", "desertland2", &StateRecord::bgslicedesertland2, &StateRecord::bgslicedesertland2index,
     ItemRule::Bag, &StateRecord::bgslicedesertland2item, "bgslicedesertland2item"},
    {"bgslicedeserthills", "deserthills", &StateRecord::bgslicedeserthills, &StateRecord::bgslicedeserthillsindex},
    {"bgslicewhitewall",   "whitewall",   &StateRecord::bgslicewhitewall,   &StateRecord::bgslicewhitewallindex},
    {"bgslicefair1",       "fair1",       &StateRecord::bgslicefair1,       &StateRecord::bgslicefair1index},
    {"bgslicefair2",       "fair2",       &StateRecord::bgslicefair2,       &StateRecord::bgslicefair2index},
    {"bgslicevoid",        "void",        &StateRecord::bgslicevoid,        &StateRecord::bgslicevoidindex},
    {"bgslicespace",       "space",       &StateRecord::bgslicespace,       &StateRecord::bgslicespaceindex},
    {"bgslicedrawing",     "bgdrawing",   &StateRecord::bgslicedrawing,     &StateRecord::bgslicedrawingindex},
};
// clang-format on

const StripKind* findkind(const std::string& kind) {
    for (const StripKind& k : kKinds)
        if (kind == k.kind) return &k;
    // Callers must handle null: keyof turns it into an empty string, started into a trace and an
    // early return.
    return nullptr;
}

}  // namespace

const std::vector<std::string>& bgslice::kinds() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const StripKind& k : kKinds)
            v.emplace_back(k.kind);
        return v;
    }();
    return names;
}

std::string bgslice::keyof(const std::string& k) {
    const StripKind* row = findkind(k);
    return row ? row->key : "";
}

void bgslice::started() {
    const StripKind* row = findkind(kind);
    if (!row) {
        zub::trace(go->name() + ": unknown strip kind '" + kind + "'; it will not replicate");
        return;
    }
    prefabname = row->key;
    const StateRecord::StringList& pictures = g.*(row->pictures);
    // A reference, so the changes below are written straight into g, where the next strip of this
    // kind reads them.
    int& index = g.*(row->index);
    if (pictures.empty()) {
        zub::trace(go->name() + ": the picture list of " + kind + " is empty; picture kept");
    } else {
        // An index written from outside may lie anywhere; the list is walked from a valid one.
        const int n = static_cast<int>(pictures.size());
        // The double modulo also brings negative values into range: with n = 5, an index of -7
        // gives -2, then 3.
        index = ((index % n) + n) % n;
        zub::setpic(sprite.get(), pictures[static_cast<size_t>(index)]);
        // Stepped before the item rule runs, so the rule sees the index of the next picture, not
        // of the one on show.
        index = (index + 1) % n;
        // The next slice shows the next picture, which may lie on another page: it comes in
        // while this one scrolls by.
        zub::warmpic(pictures[static_cast<size_t>(index)]);
    }

    engine::GameObject* item = getchild("item");
    if (!item) return;  // no item, no random draw
    switch (row->rule) {
        case ItemRule::None:
            break;
        case ItemRule::Bag:
            // The draw includes 100, so 51 of the 101 values remove the item.
            if (zub::random(100) <= 50) {
                zub::kill(item);
            } else {
                const std::string pic = zub::getrandom(g.*(row->items), row->bag);
                if (!pic.empty()) zub::setpic(item, pic);
            }
            break;
        case ItemRule::SpeedSign:
            // Index 3 means this strip shows picture 2 of its list. A list of exactly three wraps
            // to 0 there and never gets the sign. Draws of 81 to 100 keep it, 20 values in 101;
            // the draw is skipped when the index differs.
            if (index == 3 && zub::random(100) > 80)
                zub::setpic(item, "speedsign");
            else
                zub::kill(item);
            break;
    }
}

float bgslice::nextx() const {
    // Needs wid to be measured already. A strip at x 3.2 with width 9.144 ends at 12.344, which
    // rounds to 12.34 and gives 12.33; the small overlap hides a seam between neighbours.
    const double right = static_cast<double>(zub::x(tr)) + static_cast<double>(wid);
    return static_cast<float>(zub::round(right, 2) - 0.01);
}

engine::Routine bgslice::cekout() {
    return go->compareTag("sky") ? cekout2() : cekout1();
}

engine::Routine bgslice::cekout1() {
    // The successor is requested as soon as this strip's own x comes inside the right camera
    // limit.
    co_await watchandreplicate([this] { return g.camxmax > wx(); });
    // Holds once the right edge is more than 2 units left of g.camxmin.
    co_await diewhen([this] { return wx() + wid + 1 < g.camxmin - 1; });
}

engine::Routine bgslice::cekout2() {
    co_await watchandreplicate([this] { return wx() < g.hscreenwid; });
    co_await diewhen([this] { return wx() + wid < -g.hscreenwid; });
}

// The test is taken by value so that the coroutine keeps its own copy across the waits. With uda
// already set this ends at once, and the caller goes straight on to its wait for dying.
engine::Routine bgslice::watchandreplicate(std::function<bool()> near) {
    if (uda) co_return;
    // By the next frame `started` has chosen the picture (a strip shown in the same frame it
    // was made waits for it).
    co_await engine::nextFrame();
    while (!udastarted)
        co_await engine::nextFrame();
    // Comes after the picture is chosen, because the width feeds both the successor's position and
    // the test for dying.
    measure();
    co_await engine::nextFrame();
    while (!near())
        co_await engine::nextFrame();
    // Without a template key there is nothing to make, yet the strip still goes on to die
    // normally.
    if (!prefabname.empty()) replicate(prefabname, nextx(), y(), true);
}
