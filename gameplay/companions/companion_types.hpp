#pragma once

/// Registers the companions (the flying robot, the ride and its riders, the flight's bearer) and
/// the actors of the spelling, drawing and butterfly worlds (before templates load).
void registerCompanionTypes();
