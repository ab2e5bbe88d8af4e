#pragma once
// Writes small WAV files for tests that need a decodable sound without shipping one.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace engine::testkit {

/// A mono 16-bit PCM WAV of `seconds` of a quiet square wave at `rate` samples per second.
inline void writeWav(const std::filesystem::path& file, int rate, double seconds,
                     int16_t amplitude = 1000) {
    std::filesystem::create_directories(file.parent_path());
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream o(file, std::ios::binary);
    auto put32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o.write("RIFF", 4);
    put32(36 + samples * 2);
    o.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * 2));
    put16(2);
    put16(16);
    o.write("data", 4);
    put32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>((i / 50) % 2 ? amplitude : -amplitude));
}

}  // namespace engine::testkit
