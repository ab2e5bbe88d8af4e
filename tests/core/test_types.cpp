/*
 * Gives the core tests one journal and a Recorder type whose fields and methods are registered
 * under text names.
 */
#include "test_types.hpp"

namespace coretest {

// Built on the first call and kept afterwards, so entries stay until a test clears them.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

ENGINE_DEFINE_TYPE(Recorder, "Recorder") {
    t.field("label", &Recorder::label)
        .field("other", &Recorder::other)
        .field("peer", &Recorder::peer)
        .field("numbers", &Recorder::numbers)
        .field("tint", &Recorder::tint)
        .field("offset", &Recorder::offset)
        .field("onHit", &Recorder::onHit);
    t.method("hit", &Recorder::hit)
        .method("hitFloat", &Recorder::hitFloat)
        .method("hitText", &Recorder::hitText);
}

void registerCoreTestTypes() {
    Recorder::staticType();
}

}  // namespace coretest
