#pragma once
// The state report line of headless runs (--report-every): the run's key values as name=value
// pairs after "report tick=N scene=NAME". A value that does not exist yet (no runner, no
// chaser, no camera) prints "-". Fields are listed in the README's flag table.
#include <string>

namespace engine {
class Engine;
}

/// One report line (no trailing newline).
std::string runReportLine(const engine::Engine& engine);
