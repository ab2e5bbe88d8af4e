// The spawners of the special worlds (void, space, paper, drawing, butterflies). Each world
// grows its actors one at a time or, in space, once per visit; they come with the special
// worlds themselves. Until then a visit to one of these worlds spawns nothing here.
#include "gameplay/start.hpp"

void start::makevoidballs() {}
void start::makespaceinvaders() {}
void start::makealphabets() {}
void start::makepencils() {}
void start::makebutterflies() {}
