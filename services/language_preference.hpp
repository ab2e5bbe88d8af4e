#pragma once
// The chosen language is kept across launches in the engine preferences ("CurrentLanguage",
// a language code). Restored at boot before any scene shows text.
#include "engine/l10n/localization.hpp"

namespace languagePreference {

inline constexpr const char* kKey = "CurrentLanguage";

/// Makes the stored language current (missing: the default stays; unknown: logged, the default
/// stays), then stores every later change of language. Keep the subscription for the process.
[[nodiscard]] engine::Connection keepAcrossLaunches();

}  // namespace languagePreference
