/*
 * Calls staticType() on the six story classes, one after another, from a single place.
 */
#include "gameplay/story_types.hpp"

#include "gameplay/storypeople.hpp"
#include "gameplay/storyrow.hpp"

void registerStoryTypes() {
    storyrow::staticType();
    storystreet::staticType();
    storyfence::staticType();
    storyhouse::staticType();
    storytree::staticType();
    storypeople::staticType();
}
