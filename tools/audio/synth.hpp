#pragma once
// Small offline synthesiser for the game's sound effects and music loops: oscillators,
// envelopes, filters and a mono 16-bit WAV writer. Everything is deterministic.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

// The mixer's own rate: the game then loads clips without resampling them.
inline constexpr int kRate = 44100;

using Buffer = std::vector<float>;

/// Deterministic generator (splitmix64) seeded per sound.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next();
    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t s_;
};

uint64_t hashName(const std::string& s);

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One voice: a waveform whose frequency glides from f0 to f1 over the note, under an
/// attack/decay envelope, optionally with vibrato.
struct Note {
    Wave wave = Wave::Sine;
    double start = 0;     // seconds
    double length = 0.2;  // seconds
    double f0 = 440, f1 = 440;
    double gain = 0.5;
    double attack = 0.005;
    double release = 0.1;                    // exponential-ish tail inside the note
    double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of frequency
    double duty = 0.5;                       // square wave (a pulse of mean 0 at any duty)
};

/// Adds the note into the buffer (grown as needed). With `wrap` the tail wraps around the end
/// of a buffer of fixed size, so loops are seamless.
void addNote(Buffer& out, const Note& n, Rng& rng, bool wrap = false);
/// One-pole low-pass at `hz` (in place).
void lowPass(Buffer& b, double hz);
/// One-pole high-pass at `hz` (in place).
void highPass(Buffer& b, double hz);
/// Low-pass of a loop as a circle: the state at the seam is the state after one full pass, so
/// the filtered loop still joins seamlessly (in place).
void lowPassLoop(Buffer& b, double hz);
/// High-pass of a loop as a circle (in place); also removes its DC offset.
void highPassLoop(Buffer& b, double hz);
/// Scales to the given peak (no-op for silence).
void normalize(Buffer& b, double peak);
/// Short fades at both ends against clicks.
void fadeEdges(Buffer& b, double seconds);
/// Writes a mono 16-bit PCM WAV; false on an I/O error.
bool writeWav(const std::filesystem::path& file, const Buffer& b, int rate = kRate);
/// Reads the samples of a mono or stereo 16-bit PCM WAV (stereo is mixed down); empty on error.
Buffer readWav(const std::filesystem::path& file, int* rate = nullptr);

}  // namespace soundgen
