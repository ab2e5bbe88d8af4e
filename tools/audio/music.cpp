/*
 * Composes looped background tunes from computed notes. The name picks a mood and seeds the random
 * generator, so a name gives the same tune each time. makeMusic writes sixteen bars of bass, pads,
 * lead and drums into four buffers of equal length, low-passes the first three with the loop form
 * of the filter, then sums, high-passes and normalises the mix.
 */
#include <cmath>

#include "recipes.hpp"

namespace soundgen {
namespace {

double midiHz(double m) {
    // Note 69 is 440 Hz and 12 steps double it: 60 gives about 261.6 Hz.
    return 440.0 * std::pow(2.0, (m - 69.0) / 12.0);
}

struct Mood {
    double bpm;
    int root;  // midi note of the key
    bool minor;
    Wave lead;
    double leadDuty;
    double swing;  // fraction of an eighth to delay off-beats
    double drums;  // drum level
};

Mood moodOf(const std::string& name) {
    if (name == "zloop") return {112, 60, false, Wave::Square, 0.25, 0.08, 0.7};    // menus
    if (name == "zloop1") return {128, 62, false, Wave::Square, 0.5, 0.0, 0.9};     // town
    if (name == "zloop2") return {104, 64, false, Wave::Square, 0.125, 0.1, 0.6};   // drawing
    if (name == "zloop3") return {120, 55, true, Wave::Saw, 0.5, 0.0, 0.8};         // space
    if (name == "zloop4") return {116, 65, false, Wave::Triangle, 0.5, 0.12, 0.6};  // paper
    if (name == "zloop5") return {92, 57, true, Wave::Sine, 0.5, 0.0, 0.4};         // void
    // Any other name ends up here, so a new zloop name gets this mood until it has a line above.
    return {100, 67, false, Wave::Sine, 0.5, 0.15, 0.5};                            // butterflies
}

}  // namespace

bool isMusic(const std::string& name) {
    return name.rfind("zloop", 0) == 0;
}

Buffer makeMusic(const std::string& name) {
    Mood m = moodOf(name);
    Rng rng(hashName(name));
    const int bars = 16;
    const double beat = 60.0 / m.bpm;
    const double bar = 4 * beat;
    const double length = bars * bar;  // 30 to 42 s for the tempi above
    // All buffers get this exact size, and the final sum reads each of them up to it. At 128 bpm,
    // 64 beats last 30 s.
    const size_t samples = static_cast<size_t>(std::llround(length * kRate));
    Buffer bass(samples, 0.f), pads(samples, 0.f), lead(samples, 0.f), drums(samples, 0.f);

    // Semitones above the root, one chord per bar. The major order is I, V, vi, IV and the minor
    // one i, VI, III, VII.
    const int majorProg[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};
    const int minorProg[4][3] = {{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}};
    const int majorScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const int minorScale[] = {0, 3, 5, 7, 10, 12, 15, 17};
    const int* scale = m.minor ? minorScale : majorScale;

    // A two-bar motif, varied on each repeat, keeps the loop tuneful without being monotonous.
    int motif[16];
    // Two draws in ten give a rest, stored as -1; the others pick one of the eight scale entries.
    for (int& n : motif)
        n = rng.below(10) < 2 ? -1 : rng.below(8);

    for (int b = 0; b < bars; ++b) {
        const int* chord = m.minor ? minorProg[b % 4] : majorProg[b % 4];
        double t0 = b * bar;
        for (int beatIdx = 0; beatIdx < 4; ++beatIdx) {
            double t = t0 + beatIdx * beat;
            // Two octaves below the root, jumping up an octave on odd beats.
            Note bn{Wave::Triangle,
                    t,
                    beat * 0.9,
                    midiHz(m.root - 24 + chord[0] + (beatIdx % 2 ? 12 : 0)),
                    0,
                    0.55};
            bn.f1 = bn.f0;
            bn.release = beat * 0.5;
            addNote(bass, bn, rng, true);
            if (m.drums > 0) {
                if (beatIdx % 2 == 0) {
                    Note k{Wave::Sine, t, 0.16, 130, 45, 0.9 * m.drums, 0.002, 0.12};
                    addNote(drums, k, rng, true);
                } else {
                    Note s{Wave::Noise, t, 0.13, 6000, 3000, 0.35 * m.drums, 0.001, 0.12};
                    addNote(drums, s, rng, true);
                }
                for (int e = 0; e < 2; ++e) {
                    // The off-beat hat uses the same swing formula as the lead below; change both
                    // or they drift apart. For zloop the delay is 0.08 * 0.268 s, about 21 ms.
                    double ht = t + e * beat / 2 + (e ? m.swing * beat / 2 : 0);
                    Note h{Wave::Noise, ht, 0.04, 11000, 11000, 0.12 * m.drums, 0.001, 0.035};
                    addNote(drums, h, rng, true);
                }
            }
        }
        for (int c = 0; c < 3; ++c) {
            Note p{Wave::Triangle, t0, bar, midiHz(m.root + chord[c]), 0, 0.12, 0.08, bar * 0.4};
            p.f1 = p.f0;
            p.vibratoHz = 5;
            p.vibratoDepth = 0.003;
            addNote(pads, p, rng, true);
        }
        bool rest = (b % 8) == 7;  // a breath every eight bars
        for (int e = 0; e < 8 && !rest; ++e) {
            int idx = motif[(b % 2) * 8 + e];
            if (idx < 0) continue;
            // Every other two-bar phrase ends two scale steps away, wrapping within the eight
            // entries: 7 becomes 1.
            if ((b / 2) % 2 == 1 && e == 7) idx = (idx + 2) % 8;  // answer phrase
            double t = t0 + e * beat / 2 + (e % 2 ? m.swing * beat / 2 : 0);
            Note ln{m.lead, t,    beat * 0.45, midiHz(m.root + 12 + scale[idx]),
                    0,      0.22, 0.005,       beat * 0.25};
            ln.f1 = ln.f0;
            ln.duty = m.leadDuty;
            ln.vibratoHz = m.lead == Wave::Sine ? 6 : 0;
            ln.vibratoDepth = 0.006;
            addNote(lead, ln, rng, true);
        }
    }
    lowPassLoop(lead, m.lead == Wave::Saw ? 2500 : 5000);
    lowPassLoop(pads, 1800);
    lowPassLoop(bass, 900);
    Buffer mix(samples, 0.f);
    for (size_t i = 0; i < samples; ++i)
        mix[i] = bass[i] + pads[i] + lead[i] + drums[i];
    highPassLoop(mix, 20);  // nothing a speaker plays lies below, only offset and rumble
    normalize(mix, 0.8);
    return mix;  // no edge fades: the loop must join seamlessly
}

}  // namespace soundgen
