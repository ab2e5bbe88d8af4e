#pragma once
/// Registers the story screen's scenery types by name.
void registerStoryTypes();
