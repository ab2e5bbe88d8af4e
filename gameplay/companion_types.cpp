/*
 * Touches the static type of each companion class in one place; the calls are made for their
 * effect alone and nothing is kept here.
 */
#include "gameplay/companion_types.hpp"

#include "gameplay/alphabet.hpp"
#include "gameplay/bonus4fly.hpp"
#include "gameplay/bonus5rider.hpp"
#include "gameplay/bonus5run.hpp"
#include "gameplay/butterfly.hpp"
#include "gameplay/butterflybig.hpp"
#include "gameplay/butterflyeffect.hpp"
#include "gameplay/fxbutterflies.hpp"
#include "gameplay/pencil1.hpp"
#include "gameplay/pencil2.hpp"
#include "gameplay/tuvoflyaway.hpp"
#include "gameplay/word.hpp"

// The list is kept by hand, so a class added to this family needs its own call here.
void registerCompanionTypes() {
    bonus4fly::staticType();
    bonus5run::staticType();
    bonus5rider1::staticType();
    bonus5rider2::staticType();
    bonus5rider3::staticType();
    tuvoflyaway::staticType();
    word::staticType();
    alphabet::staticType();
    pencil2::staticType();
    pencil1::staticType();
    butterfly::staticType();
    butterflyeffect::staticType();
    butterflybig::staticType();
    fxbutterflies::staticType();
}
