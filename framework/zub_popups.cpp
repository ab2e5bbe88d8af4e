/*
 * Builds four kinds of pop-up in the same two steps. makePop creates the object from its template
 * and writes the shared layer, order, delay and waktu fields; the public function then writes the
 * one field that differs. Fields are reached by text, with the template key also naming the
 * component, so the key must be the same in both calls.
 */
#include "framework/zub_popups.hpp"

#include "framework/field_access.hpp"
#include "framework/zub.hpp"

namespace zub {
namespace {

// Makes the template on layer "all" with order 0 and fills what every pop-up shares.
engine::GameObject* makePop(const std::string& key, float x, float y, engine::Transform* parent,
                            const std::string& layer, int order, float delay, float waktu) {
    engine::GameObject* go = make(key, x, y, parent, "all", 0);
    if (!go) return nullptr;
    // The caller's layer and order travel as fields, while make gets fixed values. The layer is
    // passed on as given, without a check that it exists.
    setField(go, key, "sortinglayer", layer);
    setField(go, key, "sortingorder", order);
    setField(go, key, "delay", delay);
    setField(go, key, "waktu", waktu);
    return go;
}

}  // namespace

// The message text is handed over unchanged; no translation happens here.
engine::GameObject* popmessage(const std::string& message, float x, float y,
                               engine::Transform* parent, const std::string& sortinglayer,
                               int sortingorder, float delay, float waktu) {
    engine::GameObject* go =
        makePop("popmessage", x, y, parent, sortinglayer, sortingorder, delay, waktu);
    setField(go, "popmessage", "message", message);
    return go;
}

// The key is "popscore" although the function is popskor, and both calls below depend on that
// spelling. The score stays a float, with no rounding or formatting at this point.
engine::GameObject* popskor(float skor, float x, float y, engine::Transform* parent,
                            const std::string& sortinglayer, int sortingorder, float delay,
                            float waktu) {
    engine::GameObject* go =
        makePop("popscore", x, y, parent, sortinglayer, sortingorder, delay, waktu);
    setField(go, "popscore", "skor", skor);
    return go;
}

// The index is stored without a range check, so it must already be valid for the hints the pop-up
// knows.
engine::GameObject* pophint(int idx, float x, float y, engine::Transform* parent,
                            const std::string& sortinglayer, int sortingorder, float delay,
                            float waktu) {
    engine::GameObject* go =
        makePop("pophint", x, y, parent, sortinglayer, sortingorder, delay, waktu);
    setField(go, "pophint", "idx", idx);
    return go;
}

engine::GameObject* popbonusname(const std::string& str, float x, float y,
                                 engine::Transform* parent, const std::string& sortinglayer,
                                 int sortingorder, float delay, float waktu) {
    engine::GameObject* go =
        makePop("popbonusname", x, y, parent, sortinglayer, sortingorder, delay, waktu);
    setField(go, "popbonusname", "str", str);
    return go;
}

}  // namespace zub
