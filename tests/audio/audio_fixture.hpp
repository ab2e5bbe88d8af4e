#pragma once
// A resource folder of its own under the temp folder, with the error lines logged while a test runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"

class AudioFolderTest : public ::testing::Test {
protected:
    /// `name` keeps the folders of test programs that run side by side apart.
    explicit AudioFolderTest(std::string name) : name_(std::move(name)) {}
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / (name_ + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "audio");
        engine::Resources::setRoot(root);
        sink = engine::subscribeLog([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    std::vector<std::string> errors;
    engine::Connection sink;

private:
    std::string name_;
};
