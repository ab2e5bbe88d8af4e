#pragma once

/// Registers the pop-up messages and the end-of-run pieces (end panel, goal panel, new-best
/// label, continue button) by name.
void registerEndTypes();
