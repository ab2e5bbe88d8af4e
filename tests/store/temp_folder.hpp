#pragma once
// A fresh folder under the system temp dir for one test, removed afterwards; also made the data
// folder so the default stores never touch the user's real one.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/data_folder.hpp"

namespace testing_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        previous_ = current();
        current() = this;
        engine::DataFolder::setOverride(path_);
    }
    ~TempFolder() {
        current() = previous_;
        engine::DataFolder::setOverride(previous_ ? previous_->path_ : std::filesystem::path());
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static TempFolder*& current() {
        static TempFolder* c = nullptr;
        return c;
    }
    std::filesystem::path path_;
    TempFolder* previous_ = nullptr;
};

}  // namespace testing_support
