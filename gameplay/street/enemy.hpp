#pragma once
// Base of every actor the runner can land on (people, holders, flyers, letters, pencils,
// butterflies). A person registers in g.en (initenemy), takes its size from the kind tables,
// spaces the next person, leaves the screen on the left (cekout) and reacts to a landing (hit)
// or to the ride running it over (hitcar). Its kind is its template key, read back from the
// object name without "(Clone)". Derived classes start a routine of their own in started()
// that calls initenemy; the base routine begin() runs for plain people only.
#include <string>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "state/rules/lineperson.hpp"

class enemy : public LinePerson {
    ENGINE_TYPE(enemy, LinePerson)
    // nama (the kind) and highlight (the tap pointer) are the line's, in LinePerson.
    /// The decimal digits of nama ("12" for "en12").
    std::string digits;
    float xmin = 0, xmax = 0;
    float xs = 0;
    float ny = 0;
    float ys = 0;
    float grav = 0;
    float ro = 0;
    /// Already hit or run over: a person reacts to one hit only.
    bool uda = false;
    /// Made as part of a line (the field is called "inline" in templates; a C++ keyword here).
    bool inline_ = false;
    /// People of its line still to come when it was made: 0 for a line's last and free people.
    int linenum = 0;
    /// True once this person has placed the next one (g.nextperson). A person removed before
    /// that hands g.nextperson back when the spawner left it at +infinity, so the run never
    /// stalls. Derived classes that place the next person themselves set it too.
    bool placednext = false;

    void awaken() override;
    void started() override;
    void loop() override;
    void removed() override;

    /// Registration in g.en, kind, voice digits, size and idle act.
    void initenemy();
    /// The plain person's first two frames: spacing, companions, allies and the trap rule.
    engine::Routine begin();
    /// On earth, dies once it is left of the view.
    void cekout();
    /// One patrol step between xmin and xmax.
    void move();
    using zubmovieclip::move;
    /// One vertical step with the ground at g.yland.
    void bounce();
    /// The runner landed on this person.
    virtual void hit();
    /// The ride companion ran this person over.
    virtual void hitcar();
    void popcoins();
    void sayVO();
    engine::Routine gothit();
    engine::Routine gothitcar(int tipe);
};
