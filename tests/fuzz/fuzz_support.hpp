#pragma once
// Shared helpers of the fuzz harnesses: a scratch folder per process (loaders that read files
// get the input written there), quiet logging, and splitting one input into two files.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.hpp"

namespace fuzz {

namespace fs = std::filesystem;

/// A folder of this process, emptied by clear() and removed at exit.
class Scratch {
public:
    explicit Scratch(const std::string& harness) {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                         : fs::temp_directory_path();
        root_ = base / ("fuzz-" + harness + "-" + std::to_string(::getpid()));
        fs::remove_all(root_, ec);
        fs::create_directories(root_, ec);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& root() const { return root_; }
    /// Removes everything inside the folder.
    void clear() const {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root_, ec))
            fs::remove_all(e.path(), ec);
    }
    /// Writes the bytes to root/relative, creating folders.
    void write(const fs::path& relative, std::string_view bytes) const {
        const fs::path p = root_ / relative;
        std::error_code ec;
        fs::create_directories(p.parent_path(), ec);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    fs::path root_;
};

inline std::string_view bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Text and markup hold no NUL, so a NUL byte separates the two files of one input; without one
/// the whole input is the first file and the second is empty.
inline std::pair<std::string_view, std::string_view> splitAtNul(std::string_view in) {
    const size_t at = in.find('\0');
    if (at == std::string_view::npos) return {in, {}};
    return {in.substr(0, at), in.substr(at + 1)};
}

/// Log lines go nowhere (the harnesses look for crashes, not messages) unless FUZZ_LOG is set,
/// for reading what a saved input does.
inline void quiet() {
    if (!std::getenv("FUZZ_LOG")) engine::setLogToStderr(false);
}

}  // namespace fuzz
