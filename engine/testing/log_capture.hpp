/*
 * Stores each log line its subscription delivers, and error lines a second time in their own list,
 * so that a test can search or count them by substring.
 */
#pragma once
// Collects log lines for tests to assert on.
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::testkit {

class LogCapture {
public:
    LogCapture() {
        sub_ = subscribeLog([this](LogLevel level, std::string_view m) {
            lines.push_back(std::string(m));
            if (level == LogLevel::Error) errors.push_back(std::string(m));
        });
    }
    /// True when some line contains the text.
    bool contains(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    void clear() {
        lines.clear();
        errors.clear();
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    // Declared last, so it is destroyed first, while the vectors its callback appends to still
    // exist.
    Connection sub_;
};

}  // namespace engine::testkit
