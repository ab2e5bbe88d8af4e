#pragma once
// Base of every landable actor (people, letters, pencils, butterflies). The run's people
// register themselves in g.en; their kind is their template key.
#include <string>

#include "engine/core/ref.hpp"
#include "framework/zubmovieclip.hpp"

class enemy : public zubmovieclip {
    ENGINE_TYPE(enemy, zubmovieclip)
    /// Kind: the template key, read back from the object name without "(Clone)".
    std::string nama;
    /// The tap pointer shown above this person, when there is one.
    engine::Ref<engine::GameObject> highlight;

    void awaken() override;
    /// The runner landed on this person.
    virtual void hit() {}
    /// A car ran this person over.
    virtual void hitcar() {}
};
