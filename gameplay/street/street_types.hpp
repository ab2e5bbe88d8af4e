#pragma once

/// Registers the street's actors and props: walkers and holders, the scooter rider, the duck and
/// the flying obstacles, the chaser and the traps, walls and planes (before
/// templates load).
void registerStreetTypes();
