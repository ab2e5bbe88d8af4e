/*
 * Calls staticType() on each story component, storyrow ahead of the four rows that derive from it.
 */
#include "gameplay/story/story_types.hpp"

#include "gameplay/story/storypeople.hpp"
#include "gameplay/story/storyrow.hpp"

void registerStoryTypes() {
    storyrow::staticType();
    storystreet::staticType();
    storyfence::staticType();
    storyhouse::staticType();
    storytree::staticType();
    storypeople::staticType();
}
