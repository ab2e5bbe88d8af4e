/*
 * Shows one background strip and keeps the row going: started gives the strip the next picture of
 * its kind, and cekout makes the following strip at its right edge before it lets this one die.
 * The kKinds table ties a kind to its replication key, picture list, list index and item rule. The
 * indexes live in the shared state g, so each strip goes on where the last strip of that kind
 * stopped. started also stores the key in prefabname, which watchandreplicate needs, so the
 * routine waits for started before it measures or copies anything.
 */
#include "gameplay/bgslice.hpp"

#include "engine/core/game_object.hpp"
#include "engine/toolkit/sprite_base.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zub.hpp"
#include "framework/zub_random.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(bgslice, "bgslice") {
    t.field("kind", &bgslice::kind);
    t.field("prefabname", &bgslice::prefabname);
}

namespace {

enum class ItemRule {
    // The item stays exactly as it is.
    None,
    /// Even odds: the item goes, or shows the next picture of a shuffle bag.
    Bag,
    /// Kept, as "speedsign", only on the strip that advanced the index to 3, and then rarely.
    SpeedSign,
};

// The list and index are pointers to members, resolved against g when a strip starts, so one
// started serves all kinds. A row with ItemRule::Bag must fill both items and bag, because started
// uses them without a check.
struct StripKind {
    const char* kind;
    const char* key;
    gstate::StringList gstate::*pictures;
    int gstate::*index;
    ItemRule rule = ItemRule::None;
    gstate::StringList gstate::*items = nullptr;
    const char* bag = nullptr;
};

// clang-format off
const StripKind kKinds[] = {
    {"bgslicestreet",      "street",      &gstate::bgslicestreet,      &gstate::bgslicestreetindex},
    {"bgslicefence",       "fence",       &gstate::bgslicefence,       &gstate::bgslicefenceindex},
    {"bgsliceparkpath",    "parkpath",    &gstate::bgsliceparkpath,    &gstate::bgsliceparkpathindex},
    {"bgsliceparkgrass1",  "parkgrass1",  &gstate::bgsliceparkgrass1,  &gstate::bgsliceparkgrass1index,
     ItemRule::Bag, &gstate::parkgrass1item, "parkgrass1item"},
    {"bgsliceparkgrass2",  "parkgrass2",  &gstate::bgsliceparkgrass2,  &gstate::bgsliceparkgrass2index},
    {"bgsliceparktrees1",  "parktrees1",  &gstate::bgsliceparktrees1,  &gstate::bgsliceparktrees1index},
    {"bgsliceparktrees2",  "parktrees2",  &gstate::bgsliceparktrees2,  &gstate::bgsliceparktrees2index},
    {"bgslicedesertroad",  "desertroad",  &gstate::bgslicedesertroad,  &gstate::bgslicedesertroadindex},
    {"bgslicedesertland1", "desertland1", &gstate::bgslicedesertland1, &gstate::bgslicedesertland1index,
     ItemRule::SpeedSign},
    {"bgslicedesertland2", "desertland2", &gstate::bgslicedesertland2, &gstate::bgslicedesertland2index,
     ItemRule::Bag, &gstate::bgslicedesertland2item, "bgslicedesertland2item"},
    {"bgslicedeserthills", "deserthills", &gstate::bgslicedeserthills, &gstate::bgslicedeserthillsindex},
    {"bgslicewhitewall",   "whitewall",   &gstate::bgslicewhitewall,   &gstate::bgslicewhitewallindex},
    {"bgslicefair1",       "fair1",       &gstate::bgslicefair1,       &gstate::bgslicefair1index},
    {"bgslicefair2",       "fair2",       &gstate::bgslicefair2,       &gstate::bgslicefair2index},
    {"bgslicevoid",        "void",        &gstate::bgslicevoid,        &gstate::bgslicevoidindex},
    {"bgslicespace",       "space",       &gstate::bgslicespace,       &gstate::bgslicespaceindex},
    {"bgslicedrawing",     "bgdrawing",   &gstate::bgslicedrawing,     &gstate::bgslicedrawingindex},
};
// clang-format on

const StripKind* findkind(const std::string& kind) {
    // Exact, case-sensitive match; an unknown kind gives null, which both callers test for.
    for (const StripKind& k : kKinds)
        if (kind == k.kind) return &k;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& bgslice::kinds() {
    // Built on the first call, in table order, and kept for the life of the program, so the
    // returned reference stays valid.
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
    const gstate::StringList& pictures = g.*(row->pictures);
    int& index = g.*(row->index);
    if (pictures.empty()) {
        zub::trace(go->name() + ": the picture list of " + kind + " is empty; picture kept");
    } else {
        // An index written from outside may lie anywhere; the list is walked from a valid one.
        const int n = static_cast<int>(pictures.size());
        // In C++ the remainder keeps the sign of the dividend, hence the second step: with 4
        // pictures, -1 gives -1, then 3, and 9 gives 1. The empty check above keeps n from being
        // zero here.
        index = ((index % n) + n) % n;
        zub::setpic(sprite.get(), pictures[static_cast<size_t>(index)]);
        // Stored already advanced for the next strip; the SpeedSign rule below reads this new
        // value.
        index = (index + 1) % n;
    }

    engine::GameObject* item = getchild("item");
    if (!item) return;  // no item, no random draw
    switch (row->rule) {
        case ItemRule::None:
            break;
        case ItemRule::Bag:
            if (zub::random(100) <= 50) {
                zub::kill(item);
            } else {
                const std::string pic = zub::getrandom(g.*(row->items), row->bag);
                // With no picture drawn, the item keeps the one it has.
                if (!pic.empty()) zub::setpic(item, pic);
            }
            break;
        case ItemRule::SpeedSign:
            // The index has moved on by now, so 3 means this strip shows picture 2 of the list.
            // The index is tested first, so other strips make no random draw here.
            if (index == 3 && zub::random(100) > 80)
                zub::setpic(item, "speedsign");
            else
                zub::kill(item);
            break;
    }
}

float bgslice::nextx() const {
    // Taking 0.01 off the rounded edge makes neighbours overlap slightly instead of leaving a gap:
    // x 12 and width 10.24 give 22.24, then 22.23.
    const double right = static_cast<double>(zub::x(tr)) + static_cast<double>(wid);
    return static_cast<float>(zub::round(right, 2) - 0.01);
}

engine::Routine bgslice::cekout() {
    return go->compareTag("sky") ? cekout2() : cekout1();
}

engine::Routine bgslice::cekout1() {
    // Replication comes before the wait to die; the other way round, a strip could go without a
    // successor and the row would end.
    co_await watchandreplicate([this] { return g.camxmax > wx(); });
    // The strip goes once its right edge is more than 2 behind the view: with camxmin 0 and width
    // 10, when wx falls below -12.
    co_await diewhen([this] { return wx() + wid + 1 < g.camxmin - 1; });
}

engine::Routine bgslice::cekout2() {
    // Sky strips are tested against fixed bounds either side of zero, not against the moving
    // camera range.
    co_await watchandreplicate([this] { return wx() < g.hscreenwid; });
    co_await diewhen([this] { return wx() + wid < -g.hscreenwid; });
}

// The condition is taken by value so that it lives in the coroutine's own frame through all the
// waits.
engine::Routine bgslice::watchandreplicate(std::function<bool()> near) {
    if (uda) co_return;
    // By the next frame `started` has chosen the picture (a strip shown in the same frame it
    // was made waits for it).
    co_await engine::nextFrame();
    while (!udastarted)
        co_await engine::nextFrame();
    measure();
    co_await engine::nextFrame();
    while (!near())
        co_await engine::nextFrame();
    // nextx is worked out only now, after the wait, so the copy joins the strip where it currently
    // stands.
    if (!prefabname.empty()) replicate(prefabname, nextx(), y(), true);
}
