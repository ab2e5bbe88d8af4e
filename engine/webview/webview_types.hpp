#pragma once

namespace engine {

/// Registers the web view component type by name.
void registerWebViewTypes();

}  // namespace engine
