#pragma once
// The platform services' component types: consent and preferences, the legal pages, analytics
// and the edition switches.

/// Registers every service component type by name.
void registerServiceTypes();
