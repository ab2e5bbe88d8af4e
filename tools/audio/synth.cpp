/*
 * Renders notes into float samples, filters and scales them, and moves them to and from 16-bit WAV
 * files. addNote sums voices into a shared buffer that the filters, normalize and fadeEdges then
 * rework in place. Sums may pass 1.0 while mixing, so normalize belongs before writeWav, which
 * clips whatever is larger. Noise draws from the caller's Rng, so the order of notes affects the
 * result.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace soundgen {

uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Unsigned bytes keep the hash equal whether or not plain char is signed.
uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

void addNote(Buffer& out, const Note& n, Rng& rng, bool wrap) {
    const size_t first = static_cast<size_t>(std::llround(n.start * kRate));
    const size_t count = static_cast<size_t>(std::llround(n.length * kRate));
    if (count == 0) return;
    if (!wrap && out.size() < first + count) out.resize(first + count, 0.f);
    if (wrap && out.empty()) return;
    double phase = 0;
    double noiseHold = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = static_cast<double>(i) / static_cast<double>(count);
        // Glides by ratio, not by difference: from 440 to 880 Hz the midpoint is about 622. Both
        // ends must be non-zero and of one sign.
        double f = n.f0 * std::pow(n.f1 / n.f0, k);
        if (n.vibratoHz > 0) f *= 1.0 + n.vibratoDepth * std::sin(2 * M_PI * n.vibratoHz * t);
        // Summing steps instead of computing f * t keeps the wave unbroken while glide and vibrato
        // change f.
        phase += f / kRate;
        phase -= std::floor(phase);
        double v = 0;
        switch (n.wave) {
            case Wave::Sine:
                v = std::sin(2 * M_PI * phase);
                break;
            case Wave::Square:
                // Less the pulse's mean, so a narrow pulse adds no offset and no rumble.
                v = (phase < n.duty ? 1 : -1) - (2 * n.duty - 1);
                break;
            case Wave::Saw:
                v = 2 * phase - 1;
                break;
            case Wave::Triangle:
                v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            // A phase below one step has just wrapped, so about f new values are drawn a second;
            // the first sample forces one, as its phase equals a full step.
            case Wave::Noise:
                // Sample-and-hold noise: the "frequency" sets how fast it changes.
                if (phase < f / kRate || i == 0) noiseHold = rng.range(-1, 1);
                v = noiseHold;
                break;
        }
        double env = std::min(1.0, t / std::max(n.attack, 1e-4));
        double tailStart = n.length - n.release;
        // The tail falls linearly inside the note. If release exceeds length, tailStart is
        // negative and the note starts below full level: length 0.05 with release 0.1 caps the
        // start at 0.5.
        if (t > tailStart) env *= std::max(0.0, 1.0 - (t - tailStart) / std::max(n.release, 1e-4));
        size_t idx = first + i;
        // Modulo, not one subtraction, so a note longer than the loop wraps repeatedly.
        if (wrap) idx %= out.size();
        out[idx] += static_cast<float>(v * env * n.gain);
    }
}

void lowPass(Buffer& b, double hz) {
    double a = 1.0 - std::exp(-2 * M_PI * hz / kRate);
    double y = 0;
    for (float& x : b) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

void highPass(Buffer& b, double hz) {
    Buffer low = b;
    lowPass(low, hz);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] -= low[i];
}

void lowPassLoop(Buffer& b, double hz) {
    // The first copy only settles the filter state; the second, which starts from that state, is
    // kept.
    Buffer twice(b);
    twice.insert(twice.end(), b.begin(), b.end());
    lowPass(twice, hz);
    std::copy(twice.begin() + static_cast<long>(b.size()), twice.end(), b.begin());
}

void highPassLoop(Buffer& b, double hz) {
    Buffer low = b;
    lowPassLoop(low, hz);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] -= low[i];
}

void normalize(Buffer& b, double peak) {
    float m = 0;
    for (float x : b)
        m = std::max(m, std::fabs(x));
    if (m < 1e-9f) return;
    float k = static_cast<float>(peak / m);
    for (float& x : b)
        x *= k;
}

void fadeEdges(Buffer& b, double seconds) {
    // Half the buffer at most, so the two fades never overlap in a short clip.
    size_t n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
}

namespace {
void put32(std::ofstream& o, uint32_t v) {
    o.write(reinterpret_cast<const char*>(&v), 4);
}
void put16(std::ofstream& o, uint16_t v) {
    o.write(reinterpret_cast<const char*>(&v), 2);
}
}  // namespace

bool writeWav(const std::filesystem::path& file, const Buffer& b, int rate) {
    std::ofstream o(file, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    // Two bytes a sample: one second at 44100 gives 88200 here and 88236 in the RIFF size.
    uint32_t data = static_cast<uint32_t>(b.size() * 2);
    o.write("RIFF", 4);
    put32(o, 36 + data);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, static_cast<uint32_t>(rate));
    put32(o, static_cast<uint32_t>(rate * 2));
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, data);
    for (float x : b) {
        int v = static_cast<int>(std::lround(std::clamp(x, -1.f, 1.f) * 32767.f));
        put16(o, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(o);
}

Buffer readWav(const std::filesystem::path& file, int* rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return {};
    size_t pos = 12;
    int channels = 1, bits = 16;
    while (pos + 8 <= bytes.size()) {
        uint32_t size;
        std::memcpy(&size, &bytes[pos + 4], 4);
        std::string id(&bytes[pos], 4);
        size_t body = pos + 8;
        // Must precede the data chunk to count; until then mono 16-bit is assumed.
        if (id == "fmt " && body + 16 <= bytes.size()) {
            uint16_t ch, bps;
            uint32_t r;
            std::memcpy(&ch, &bytes[body + 2], 2);
            std::memcpy(&r, &bytes[body + 4], 4);
            std::memcpy(&bps, &bytes[body + 14], 2);
            channels = ch;
            bits = bps;
            if (rate) *rate = static_cast<int>(r);
        } else if (id == "data") {
            if (bits != 16 || channels < 1) return {};
            // Cuts a data length larger than the file down to the bytes present.
            size_t end = std::min(bytes.size(), body + size);
            Buffer out;
            for (size_t p = body; p + 2 * channels <= end; p += 2 * channels) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    int16_t s;
                    std::memcpy(&s, &bytes[p + 2 * c], 2);
                    sum += static_cast<float>(s) / 32768.f;
                }
                out.push_back(sum / static_cast<float>(channels));
            }
            return out;
        }
        // Chunks are padded to even length, so a 5-byte body advances by 6.
        pos = body + size + (size & 1);
    }
    return {};
}

}  // namespace soundgen
