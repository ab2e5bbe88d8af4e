#pragma once

/// Registers the platform services' component types by name (the ads wrapper, the ad test
/// panel, the continue by rewarded ad, consent and preferences, the legal pages, analytics and
/// the edition switches).
void registerServicesTypes();
