/*
 * Writes debug text to the log wrapped in yellow colour tags, and builds no string while debug
 * logging is off.
 */
#include "engine/core/log.hpp"
#include "framework/zub.hpp"

void zub::trace(std::string_view o) {
    if (!engine::debugLogging()) return;
    std::string line;
    line.reserve(o.size() + 24);
    line += "<color=yellow>";
    line += o;
    line += "</color>\n";
    engine::logInfo(line);
}

void zub::trace(std::nullptr_t) {
    trace(std::string_view());
}
