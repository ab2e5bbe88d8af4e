/*
 * Prints the state of a running game as a single line of name=value pairs. A table in fields()
 * pairs each name with a reader function, and runReportLine() calls the readers in table order,
 * printing "-" where one returns no value. Two helpers, runner() and of(), build the common
 * readers; the others are lambdas that look up their object or service when called. The table
 * lives for the whole process while runners, cameras and panels come and go, so readers hold no
 * pointer to such objects and check for null each time.
 */
#include "app/run_report.hpp"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/l10n/localized_label.hpp"
#include "engine/text/rich_text_label.hpp"
#include "engine/toolkit/toolkit_camera.hpp"
#include "engine/webview/web_view.hpp"
#include "framework/music.hpp"
#include "framework/zub.hpp"
#include "gameplay/companions/bonus4fly.hpp"
#include "gameplay/companions/bonus5run.hpp"
#include "gameplay/companions/butterfly.hpp"
#include "gameplay/companions/pencil2.hpp"
#include "gameplay/companions/word.hpp"
#include "gameplay/runner/player.hpp"
#include "gameplay/scenery/scenery_piece.hpp"
#include "gameplay/street/enemy.hpp"
#include "gameplay/street/helicopter.hpp"
#include "gameplay/street/movingenemy.hpp"
#include "gameplay/worlds/movinginvader.hpp"
#include "interface/UIinstructions.hpp"
#include "interface/endinfo.hpp"
#include "interface/popexit.hpp"
#include "interface/popups.hpp"
#include "interface/popweblink.hpp"
#include "services/Ads.hpp"
#include "services/AnalyticsController.hpp"
#include "services/WebViewCanvas.hpp"
#include "services/consent.hpp"
#include "state/g.hpp"

namespace {

using Value = std::optional<std::string>;

// Values that are not finite are spelled out here, so the text does not depend on the C library;
// nan is what remains when both comparisons fail. Others get three decimals, 1.23456 becoming
// 1.235, and snprintf cuts a text longer than 31 characters rather than overrun buf.
std::string num(double v) {
    if (!std::isfinite(v)) return v > 0 ? "inf" : v < 0 ? "-inf" : "nan";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}
// The type of a field picks the overload and so the format: an int 3 prints as 3, a float 3 as
// 3.000.
std::string num(int v) {
    return std::to_string(v);
}
// Live members of a run list; through the handle, since some member types are only declared.
template <class T>
std::string count(const std::vector<T>& list) {
    // Entries whose handle resolves to null are left out, so the result can be smaller than
    // list.size().
    int n = 0;
    for (const auto& r : list)
        n += engine::resolveHandle(r.handle()) ? 1 : 0;
    return std::to_string(n);
}

// May be null, so the camera fields test the result before using it.
engine::ToolkitCamera* runCamera() {
    return g.camera.get();
}

// The whole name must match, so callers looking for instances include the suffix, as in
// "pausescreen(Clone)". Objects still listed but no longer alive are skipped.
int liveNamed(const engine::Engine& e, std::string_view name) {
    int n = 0;
    for (engine::GameObject* go : e.allObjects())
        if (go->isAlive() && go->name() == name) ++n;
    return n;
}

// A field read from the runner g.p; "-" while there is none.
template <class F>
std::function<Value(const engine::Engine&)> runner(F read) {
    // g.p is looked up on every call, not when the table is built, so the field follows a runner
    // that is replaced later. read may return a string or a Value; both convert to the result.
    return [read](const engine::Engine&) -> Value {
        if (player* p = g.p.get()) return read(*p);
        return std::nullopt;
    };
}

// A field that prints one value of the state record (g keeps its address for the process).
template <class T>
std::function<Value(const engine::Engine&)> of(const T& value) {
    // Captures a reference, so each report shows the current value. The argument must therefore
    // outlive the table: a temporary or a member of a scene object would leave the reference
    // dangling.
    return [&value](const engine::Engine&) -> Value { return num(value); };
}

// Walkers (and the scooter rider) or bonus holders on the street.
int streetcount(bool holders) {
    // The handles in g.en may be empty, so each one is resolved before its name and type are read.
    int n = 0;
    for (const auto& r : g.en)
        if (enemy* p = r.get()) {
            // A holder is known by its name alone. A walker is known by its type, with "en29" let
            // in by name.
            const bool holder = p->nama.find("bonus") != std::string::npos;
            const bool walker = p->type().isA(movingenemy::staticType()) || p->nama == "en29";
            // The two counts do not overlap: a movingenemy whose name contains "bonus" is counted
            // as a holder and left out of the walkers.
            n += holders ? holder : walker && !holder;
        }
    return n;
}

// The bonus the runner is in and its frames left: the flight (g.flyd), the ride's roar (the
// runner's counter), the flying robot while it is out (no count).
struct Bonus {
    // Both are empty when there is no bonus; left alone is empty when the bonus has no count to
    // show.
    Value kind, left;
};
// The runner's own state is tested first, so a flying robot that is out during a flight or a ride
// does not show: the fields then read bonus3 or bonus5.
Bonus currentbonus(const engine::Engine& e) {
    player* p = g.p.get();
    if (!p) return {};
    if (p->state == flyingstate) return {"bonus3", num(g.flyd)};
    if (p->state == ridestate) return {"bonus5", num(p->d)};
    if (liveNamed(e, "bonus4fly(Clone)") > 0) return {"bonus4", std::nullopt};
    return {};
}

// The companion out and its frames left: the robot's active frames, the ride's stride frames.
struct Companion {
    // kind joins the companion's name and its state number, so a robot in state 1 reads "robot1".
    Value kind, left;
};
// Returns at the first live object that has either component, in the order of allObjects(), so a
// report names at most one companion. The robot's bd is reported only in state 1; in other states
// left is 0.
Companion currentcompanion(const engine::Engine& e) {
    for (engine::GameObject* go : e.allObjects()) {
        if (!go->isAlive()) continue;
        if (auto* b = go->getComponent<bonus4fly>())
            return {"robot" + std::to_string(b->state), num(b->state == 1 ? b->bd : 0)};
        if (auto* r = go->getComponent<bonus5run>())
            return {"ride" + std::to_string(r->state), num(r->d)};
    }
    return {};
}
// The paper world's word with the letters still missing as "_".
Value spelled(const engine::Engine& e) {
    // Needs both the "word" object with its component and the letters in g. If either is missing
    // the field prints "-", not a row of underscores.
    engine::GameObject* o = e.find("word");
    auto* w = o ? o->getComponent<word>() : nullptr;
    if (!w || g.theletters.empty()) return std::nullopt;
    std::string s;
    // letterstatus may be shorter than the word; a letter without an entry counts as missing.
    // Letters C, A, T with the statuses 1, 0 give "C__".
    for (size_t i = 0; i < g.theletters.size(); ++i)
        s += i < w->letterstatus.size() && w->letterstatus[i] ? g.theletters[i] : "_";
    return s;
}
// Unlike count(), this walks every object of the engine, so it finds components that are in no run
// list. Each field using it costs a full pass per report.
template <class T>
int liveOf(const engine::Engine& e) {
    int n = 0;
    for (engine::GameObject* go : e.allObjects())
        n += go->isAlive() && go->getComponent<T>() ? 1 : 0;
    return n;
}

// name is kept as a bare pointer, so it must be a string literal or something else that lives as
// long as the table.
struct Field {
    const char* name;
    std::function<Value(const engine::Engine&)> read;
};

// Runner fields come from g.p once a runner exists; until then they print "-".
const std::vector<Field>& fields() {
    // Built once, on the first call. Readers get the engine as an argument and must not capture it
    // or a scene object. The order of the entries is the order in the printed line, so moving one
    // shifts the columns for a reader that goes by position.
    static const std::vector<Field> list = {
        {"state", runner([](player& p) { return num(p.state); })},
        {"x", runner([](player& p) { return num(p.wx()); })},
        {"y", runner([](player& p) { return num(p.wy()); })},
        {"xs", runner([](player& p) { return num(p.xs); })},
        {"ys", runner([](player& p) { return num(p.ys); })},
        {"xnow", of(g.xnow)},
        {"score", of(g.score)},
        {"got", of(g.got)},
        {"coins", of(g.coins)},
        {"highscore", of(g.highscore)},
        {"jumpcount", of(g.jumpcount)},
        {"headcount", of(g.headcount)},
        {"energy", of(g.energy1)},
        {"multiplier", of(g.multiplier)},
        {"bgnow", of(g.bgnow)},
        {"endgame", of(g.endgame)},
        {"paused", of(g.paused)},
        {"timescale", [](const engine::Engine& e) -> Value { return num(e.time().timeScale()); }},
        {"nextperson", of(g.nextperson)},
        {"camx",
         [](const engine::Engine&) -> Value {
             if (auto* c = runCamera()) return num(c->transform().position().x);
             return std::nullopt;
         }},
        {"camy",
         [](const engine::Engine&) -> Value {
             if (auto* c = runCamera()) return num(c->transform().position().y);
             return std::nullopt;
         }},
        {"zoom",
         [](const engine::Engine&) -> Value {
             if (auto* c = runCamera()) return num(c->zoom);
             return std::nullopt;
         }},
        {"copx",
         [](const engine::Engine& e) -> Value {
             if (engine::GameObject* cop = e.find("cop")) return num(zub::x(cop));
             return std::nullopt;
         }},
        {"pausescreens",
         [](const engine::Engine& e) -> Value { return num(liveNamed(e, "pausescreen(Clone)")); }},
        {"objects",
         [](const engine::Engine& e) -> Value {
             // The size of the whole list, without the isAlive() test that the named counts make.
             return num(static_cast<int>(e.allObjects().size()));
         }},
        {"music",
         [](const engine::Engine&) -> Value {
             // Needs both the music object and a name; with either missing the field prints "-".
             if (g.bgmusic && !g.bgmusicname.empty()) return g.bgmusicname;
             return std::nullopt;
         }},
        {"nextkind", runner([](player& p) -> Value {
             // nextkind and nextx make the same call with the runner's world x, so within one
             // report the two fields describe the same person.
             if (enemy* next = p.incomingperson(p.wx())) return next->nama;
             return std::nullopt;
         })},
        {"nextx", runner([](player& p) -> Value {
             if (enemy* next = p.incomingperson(p.wx())) return num(zub::wx(&next->gameObject()));
             return std::nullopt;
         })},
        {"en", [](const engine::Engine&) -> Value { return count(g.en); }},
        {"enfly", [](const engine::Engine&) -> Value { return count(g.enfly); }},
        {"misc", [](const engine::Engine&) -> Value { return count(g.misc); }},
        {"allcoins", [](const engine::Engine&) -> Value { return count(g.allcoins); }},
        {"enemycount", of(g.enemycount)},
        {"linetotal", of(g.linetotal)},
        {"nextline", of(g.nextline)},
        {"diff", of(g.diff)},
        {"nexttrap", of(g.nexttrap)},
        {"shopcategory", of(g.shopcategory)},
        {"selecteditem", of(g.selecteditem)},
        {"owned",
         [](const engine::Engine&) -> Value {
             // Only entries equal to 1 count as owned; any other number in itempaid is left out.
             int n = 0;
             for (int paid : g.itempaid)
                 n += paid == 1 ? 1 : 0;
             return num(n);
         }},
        {"character", of(g.chosencharacter)},
        {"sceneryrow", of(g.chosenbackground)},
        {"banners", [](const engine::Engine&) -> Value { return count(g.notifications); }},
        {"popmessages",
         [](const engine::Engine& e) -> Value { return num(liveNamed(e, "popmessage(Clone)")); }},
        {"popquit",
         [](const engine::Engine& e) -> Value { return num(liveNamed(e, "popquit(Clone)")); }},
        {"inspage",
         [](const engine::Engine& e) -> Value {
             // Found by component, not by name: the first live object with a UIinstructions
             // supplies the state.
             for (engine::GameObject* go : e.allObjects())
                 if (go->isAlive())
                     if (auto* ins = go->getComponent<UIinstructions>()) return num(ins->state);
             return std::nullopt;
         }},
        {"scenery", [](const engine::Engine& e) -> Value { return num(sceneryPiecesAlive(e)); }},
        {"consent", [](const engine::Engine&) -> Value { return num(consent::accepted() ? 1 : 0); }},
        {"analytics",
         [](const engine::Engine&) -> Value {
             // Three outcomes: "-" without a controller, 0 when there is one that is not
             // initialized, and 1 once it is.
             if (AnalyticsController* a = AnalyticsController::Instance())
                 return num(a->Initialized ? 1 : 0);
             return std::nullopt;
         }},
        {"legal",
         [](const engine::Engine&) -> Value {
             if (WebViewCanvas* w = WebViewCanvas::Instance())
                 return num(static_cast<int>(w->state()));
             return std::nullopt;
         }},
        {"legalrow",
         [](const engine::Engine&) -> Value {
             // The canvas can exist without a web view, so both steps are checked before the row
             // is read.
             WebViewCanvas* w = WebViewCanvas::Instance();
             engine::WebView* v = w ? w->webView() : nullptr;
             if (!v) return std::nullopt;
             return num(v->firstVisibleRow());
         }},
        {"webviews",
         [](const engine::Engine&) -> Value {
             return num(static_cast<int>(engine::WebView::all().size()));
         }},
        {"ads",
         [](const engine::Engine&) -> Value {
             // Instance is tested first, so StateName() is asked only while the ads object exists.
             if (!Holtane::Ads::Instance) return std::nullopt;
             return Holtane::Ads::StateName();
         }},
        {"endphase",
         [](const engine::Engine& e) -> Value {
             engine::GameObject* end = e.find("popend");
             if (auto* info = end ? end->getComponent<endinfo>() : nullptr) return info->phase;
             return std::nullopt;
         }},
        {"newbest",
         [](const engine::Engine& e) -> Value {
             engine::GameObject* end = e.find("popend");
             // Here "-" means there is no end panel, while 0 means the panel is there without a
             // new best.
             if (auto* info = end ? end->getComponent<endinfo>() : nullptr)
                 return num(info->newbest ? 1 : 0);
             return std::nullopt;
         }},
        {"offer",
         [](const engine::Engine& e) -> Value {
             engine::GameObject* text = e.find("continuetext");
             auto* label = text ? text->getComponent<engine::LocalizedLabel>() : nullptr;
             // Reads the label's first argument and not the text on screen, so the wording around
             // it does not enter the report. The list must be checked first, because indexing an
             // empty one is undefined.
             if (!label || label->arguments.empty()) return std::nullopt;
             return label->arguments[0];
         }},
        {"hudscore",
         [](const engine::Engine& e) -> Value {
             engine::GameObject* stats = e.find("statistics");
             // Searched below "statistics", so an object called "score" elsewhere is not picked
             // up. The result is the label's text, which can be held against the score field read
             // straight from g.
             engine::Transform* score = stats ? stats->transform().find("score") : nullptr;
             auto* label =
                 score ? score->gameObject().getComponent<engine::RichTextLabel>() : nullptr;
             if (!label) return std::nullopt;
             return label->text;
         }},
        {"lastpop",
         [](const engine::Engine&) -> Value {
             if (popups::lastkind().empty()) return std::nullopt;
             return popups::lastkind();
         }},
        {"lastpopage",
         [](const engine::Engine&) -> Value {
             // A negative age means there is nothing to report; 0 is a real age and is printed.
             if (popups::lastage() < 0) return std::nullopt;
             return num(popups::lastage());
         }},
        {"combo",
         [](const engine::Engine&) -> Value {
             // Prints "-" only when there is neither praise nor combo. Praise with a combo of 0
             // prints 0, so the two fields can be read together.
             if (popups::lastpraise().empty() && popups::lastcombo() == 0) return std::nullopt;
             return num(popups::lastcombo());
         }},
        {"praise",
         [](const engine::Engine&) -> Value {
             if (popups::lastpraise().empty()) return std::nullopt;
             return popups::lastpraise();
         }},
        {"walkers", [](const engine::Engine&) -> Value { return num(streetcount(false)); }},
        {"holders", [](const engine::Engine&) -> Value { return num(streetcount(true)); }},
        {"helicopters",
         [](const engine::Engine&) -> Value {
             int n = 0;
             // dynamic_cast passes null through, so a handle that no longer resolves and a flyer
             // of another type both add 0.
             for (const auto& r : g.enfly)
                 n += dynamic_cast<helicopter*>(engine::resolveHandle(r.handle())) ? 1 : 0;
             return num(n);
         }},
        {"bonus", [](const engine::Engine& e) -> Value { return currentbonus(e).kind; }},
        {"bonusleft", [](const engine::Engine& e) -> Value { return currentbonus(e).left; }},
        {"avoidcount", of(g.avoidcount)},
        {"companion", [](const engine::Engine& e) -> Value { return currentcompanion(e).kind; }},
        {"companionleft",
         [](const engine::Engine& e) -> Value { return currentcompanion(e).left; }},
        {"word", [](const engine::Engine&) -> Value { return g.theword; }},
        {"found", [](const engine::Engine& e) -> Value { return spelled(e); }},
        {"wordcount", of(g.wordcount)},
        {"thingcount", of(g.thingcount)},
        {"pencils", [](const engine::Engine& e) -> Value { return num(liveOf<pencil2>(e)); }},
        {"butterflies", [](const engine::Engine& e) -> Value { return num(liveOf<butterfly>(e)); }},
        // The way in: the language and the menus' overlays (1 open, 0 not; panel states).
        {"language", [](const engine::Engine&) -> Value {
             return engine::Localization::currentLanguage();
         }},
        {"settings", [](const engine::Engine& e) -> Value { return num(e.find("popsettingsAndroid") ? 1 : 0); }},
        {"langmenu", [](const engine::Engine& e) -> Value { return num(e.find("languagemenu") ? 1 : 0); }},
        {"langconfirm", [](const engine::Engine& e) -> Value { return num(e.find("languageconfirm") ? 1 : 0); }},
        {"credits", [](const engine::Engine& e) -> Value { return num(e.find("popcredits(Clone)") ? 1 : 0); }},
        {"badges", [](const engine::Engine& e) -> Value { return num(e.find("popallbadges(Clone)") ? 1 : 0); }},
        {"resetdialog", [](const engine::Engine& e) -> Value { return num(e.find("popreset(Clone)") ? 1 : 0); }},
        {"exitpanel", [](const engine::Engine& e) -> Value {
             engine::GameObject* o = e.find("popexit");
             auto* p = o ? o->getComponent<popexit>() : nullptr;
             // "-" means the panel is absent; a number is the state of a panel that exists,
             // including 0.
             if (!p) return std::nullopt;
             return num(p->state);
         }},
        {"weblink", [](const engine::Engine& e) -> Value {
             engine::GameObject* o = e.find("popweblink");
             auto* p = o ? o->getComponent<popweblink>() : nullptr;
             if (!p) return std::nullopt;
             return num(p->state);
         }},
        {"transition", runner([](player& p) -> Value {
             // The two flags are tested before the state and win over it: a runner in pencilstate
             // with arriving set prints "arrival".
             if (p.returning) return std::string("back2earth");
             if (p.arriving) return std::string("arrival");
             switch (p.state) {
                 case pencilstate: return std::string("pencil");
                 case abductionstate: return std::string("ufo");
                 case portalstate: return std::string("portal");
                 case busstate: return std::string("bus");
                 case butterflystate: return std::string("butterflies");
                 // Any other state is no transition, and the field prints "-". A new transition
                 // state needs its own case above to show up.
                 default: return std::nullopt;
             }
         })},
        {"invaders", [](const engine::Engine&) -> Value { return num(movinginvader::left()); }},
        {"balls", of(g.voidenemycount)},
        {"energybar",
         [](const engine::Engine& e) -> Value {
             engine::GameObject* bar = e.find("energybar");
             // Prints 0 both when the bar is missing and when it exists but is not active, so this
             // field is never "-".
             return num(bar && bar->activeInHierarchy() ? 1 : 0);
         }},
    };
    return list;
}

}  // namespace

// Returns the line without a line break; the caller adds it. Before a runner exists a report
// starts like "report tick=60 scene=main state=- x=- y=-".
std::string runReportLine(const engine::Engine& engine) {
    std::string line = "report tick=" + std::to_string(engine.time().frameCount()) +
                       " scene=" + engine.activeSceneName();
    for (const Field& f : fields()) {
        Value v = f.read(engine);
        line += ' ';
        line += f.name;
        line += '=';
        // An empty string is still a value and prints as nothing after the equals sign; only a
        // missing value becomes "-". Text goes in as it is, without quotes, so a value with spaces
        // is not marked off from the next field.
        line += v ? *v : "-";
    }
    return line;
}
