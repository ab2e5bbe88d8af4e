#pragma once
// What the shared rules know of a person of the line: its kind and the tap pointer above it.
// The street's people (enemy) derive from it, so the rules sort, search and mark the line
// without seeing the street's own code.
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class LinePerson : public zubmovieclip {
public:
    /// Kind: the template key, read back from the object name without "(Clone)".
    std::string nama;
    /// The tap pointer shown above this person, when there is one.
    engine::Ref<engine::GameObject> highlight;

    /// The live person a ref of the line names (every ref in g.en names a LinePerson), or null.
    static LinePerson* of(engine::ObjectHandle h) {
        return static_cast<LinePerson*>(engine::resolveHandle(h));
    }
};
