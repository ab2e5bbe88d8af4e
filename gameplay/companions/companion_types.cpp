/*
 * Registers the companion classes in one place by calling staticType on each of them. The call has
 * to come before templates are loaded, since those refer to the types by name.
 */
#include "gameplay/companions/companion_types.hpp"

#include "gameplay/companions/alphabet.hpp"
#include "gameplay/companions/bonus4fly.hpp"
#include "gameplay/companions/bonus5rider.hpp"
#include "gameplay/companions/bonus5run.hpp"
#include "gameplay/companions/butterfly.hpp"
#include "gameplay/companions/butterflybig.hpp"
#include "gameplay/companions/butterflyeffect.hpp"
#include "gameplay/companions/fxbutterflies.hpp"
#include "gameplay/companions/pencil1.hpp"
#include "gameplay/companions/pencil2.hpp"
#include "gameplay/companions/tuvoflyaway.hpp"
#include "gameplay/companions/word.hpp"

// A class gets in only through its own line here, so a new companion needs both its include above
// and a staticType call below.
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
