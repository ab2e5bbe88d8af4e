#pragma once
// The usage agreement as the services that wait on it see it. The flag is the engine
// preference "AgreementAccepted" (missing or not above 0: not accepted). Analytics and the ads
// wrapper start only once it is accepted; until then nothing is tracked or requested. Every
// writer of the flag goes through store(), so listeners hear of an acceptance at once.
//
// Tests and headless runs that need analytics or ads seed it in the data folder:
//   GAME_DATA_DIR=DIR game --write-save --accept
#include <functional>

#include "engine/core/signal.hpp"

namespace consent {

inline constexpr const char* kAgreementKey = "AgreementAccepted";

/// True when the stored agreement is above 0.
bool accepted();
/// Stores 1 or 0 under "AgreementAccepted" (durable when it returns; false, logged, when the
/// write failed). When the agreement goes from not accepted to accepted, the listeners of
/// onAccepted run before this returns, in the order they were added. Main thread only.
bool store(bool accepted);
/// Runs `fn` each time the agreement becomes accepted through store(); never at once. Keep the
/// handle for as long as it should run.
[[nodiscard]] engine::Connection onAccepted(std::function<void()> fn);
/// Runs `fn` now when the agreement is accepted already (the handle is then empty); otherwise
/// once, at the moment it is accepted. Dropping the handle first cancels it.
[[nodiscard]] engine::Connection whenAccepted(std::function<void()> fn);

}  // namespace consent
