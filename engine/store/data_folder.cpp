/*
 * Locates the game's data folder and checks, reads, writes, appends to and deletes files in it by
 * name. Each of these operations turns its name into a path through file(), which refuses
 * unsuitable names and otherwise calls path(), where the folder is resolved and created on first
 * use. The folder state is kept per engine; setOverride() makes the next path() resolve again and
 * draws a new generation number, by which users of the folder can notice the change. Errors come
 * back as false or an empty result, not as exceptions from the filesystem calls.
 */
#include "engine/store/data_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Drawn from one counter, so a store opened under another engine's folder state reopens.
std::atomic<int> gNextGeneration{1};

// The override belongs to the engine: a new engine starts with the environment's folder.
struct FolderState {
    fs::path override;
    fs::path resolved;
    // resolved is up to date only while this is true.
    bool ready = false;
    int generation = gNextGeneration.fetch_add(1);
};

FolderState& state() {
    return engineLocal<FolderState>();
}

// The first usable variable wins, and an empty one counts as unset. The override variable is used
// as it stands, while the others get the game folder appended: HOME=/home/u leads to
// /home/u/.local/share/ plus kGameFolder. A relative XDG_DATA_HOME is ignored.
fs::path environmentFolder() {
    if (const char* env = std::getenv(DataFolder::kEnvOverride); env && *env) return fs::path(env);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / DataFolder::kGameFolder;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / DataFolder::kGameFolder;
    logWarning(LogModule::Store, "DataFolder: neither XDG_DATA_HOME nor HOME is set; using ./data");
    return fs::path("data");
}

// Call right after the failure, before another call can change errno.
std::string errnoText() {
    return std::strerror(errno);
}

// write() may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the other 6.
// EINTR means interrupted, so the call is repeated. On false, errno still holds the cause.
bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is durable only once the directory entry itself is on disk.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

const fs::path& DataFolder::path() {
    FolderState& s = state();
    if (!s.ready) {
        s.resolved = s.override.empty() ? environmentFolder() : s.override;
        std::error_code ec;
        fs::create_directories(s.resolved, ec);
        if (ec)
            logError(LogModule::Store,
                     "DataFolder: cannot create " + s.resolved.string() + ": " + ec.message());
        // Set even if creation failed, so the error is logged once and not at every access.
        s.ready = true;
    }
    return s.resolved;
}

// An empty folder goes back to the one from the environment.
void DataFolder::setOverride(fs::path folder) {
    FolderState& s = state();
    s.override = std::move(folder);
    s.ready = false;
    s.generation = gNextGeneration.fetch_add(1);
}

int DataFolder::generation() {
    return state().generation;
}

bool DataFolder::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    // Compared part by part, so "saves/../x" is refused while "a..b" passes.
    for (const auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// An empty path means the name was refused; callers test for it before touching the disk.
fs::path DataFolder::file(std::string_view name) {
    if (!isSafeName(name)) {
        logError(LogModule::Store, "DataFolder: refused file name '" + std::string(name) + "'");
        return {};
    }
    return path() / fs::path(name);
}

bool DataFolder::exists(std::string_view name) {
    fs::path p = file(name);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

// A file that cannot be opened gives nullopt without a log entry; an empty file gives an empty
// string.
std::optional<std::string> DataFolder::read(std::string_view name) {
    fs::path p = file(name);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        logError(LogModule::Store, "DataFolder: cannot read " + p.string());
        return std::nullopt;
    }
    return std::move(out).str();
}

// Readers see the old content or the new, not a mixture: the data goes to a temporary file beside
// the target, which keeps rename() within one directory. fsync comes before the rename, or a crash
// could leave the final name on data that never reached the disk.
bool DataFolder::writeAtomic(std::string_view name, std::string_view data) {
    fs::path target = file(name);
    if (target.empty()) return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError(LogModule::Store,
                 "DataFolder: cannot create " + temp.string() + ": " + errnoText());
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, because close() and unlink() may change errno.
    std::string why = ok ? std::string() : errnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText();
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        why = errnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        logError(LogModule::Store, "DataFolder: cannot write " + target.string() + ": " + why);
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

bool DataFolder::append(std::string_view name, std::string_view data) {
    fs::path target = file(name);
    if (target.empty()) return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError(LogModule::Store,
                 "DataFolder: cannot open " + target.string() + ": " + errnoText());
        return false;
    }
    // Unlike writeAtomic(), a failure here can leave part of the data in the file. The error is
    // logged before close(), which could overwrite errno.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    if (!ok)
        logError(LogModule::Store,
                 "DataFolder: cannot append to " + target.string() + ": " + errnoText());
    ::close(fd);
    return ok;
}

bool DataFolder::remove(std::string_view name) {
    fs::path p = file(name);
    if (p.empty()) return false;
    std::error_code ec;
    // A file that does not exist sets no error, so removing it counts as success.
    fs::remove(p, ec);
    if (ec) {
        logError(LogModule::Store, "DataFolder: cannot delete " + p.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
