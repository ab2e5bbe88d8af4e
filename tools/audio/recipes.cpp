/*
 * Turns a sound's name into samples. makeSound seeds a random generator from the name, then hands
 * over to music, a voice line or an effect, in that order. Voice lines are spoken by an external
 * espeak-ng process through a temporary WAV file, or replaced by a synthetic warble when that
 * yields nothing, and then levelled and trimmed. Effects are built from single notes and filtered
 * noise mixed into one buffer. Because random draws come in sequence from one generator, adding or
 * moving a draw changes the rest of that sound.
 */
#include "recipes.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace soundgen {

Buffer makeMusic(const std::string& name);

namespace {

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// The buffer starts empty and grows as addNote needs, so notes may overlap or start late.
Buffer notes(std::initializer_list<Note> ns, Rng& rng) {
    Buffer b;
    for (const Note& n : ns)
        addNote(b, n, rng);
    return b;
}

// Fields not set here, such as attack, duty and vibrato, keep the defaults of Note, and callers
// change them on the returned copy.
Note tone(Wave w, double start, double len, double f0, double f1, double gain,
          double release = 0.05) {
    Note n;
    n.wave = w;
    n.start = start;
    n.length = len;
    n.f0 = f0;
    n.f1 = f1;
    n.gain = gain;
    n.release = release;
    return n;
}

// Note i starts at i * step. A len longer than step makes notes overlap, as with zcoin, whose
// second note enters at 0.06 s while the first lasts to 0.18 s; a step of 0 gives a chord.
Buffer arpeggio(const std::vector<double>& freqs, double step, double len, Wave w, Rng& rng,
                double gain = 0.4) {
    Buffer b;
    for (size_t i = 0; i < freqs.size(); ++i)
        addNote(b, tone(w, i * step, len, freqs[i], freqs[i], gain, len * 0.6), rng);
    return b;
}

// lowHz is the cutoff of the low-pass, so a larger value gives a brighter burst. The noise rate
// falls to half over the burst.
Buffer noiseBurst(double len, double rateHz, double lowHz, double gain, Rng& rng) {
    Buffer b;
    addNote(b, tone(Wave::Noise, 0, len, rateHz, rateHz * 0.5, gain, len * 0.8), rng);
    lowPass(b, lowHz);
    return b;
}

// offset counts samples, not seconds. The target grows with silence when needed: 100 samples plus
// 50 at offset 80 leave 130. Sums are not clipped, so levels are settled later by normalising.
void mixInto(Buffer& a, const Buffer& b, size_t offset = 0) {
    if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.f);
    for (size_t i = 0; i < b.size(); ++i)
        a[offset + i] += b[i];
}

// --- speech -----------------------------------------------------------------------------------

struct VoiceStyle {
    const char* voice;
    int pitch;
    int speed;
};

// Pitch and speed go to espeak-ng as -p, from 0 to 99, and -s, in words per minute; pitch also
// sets the tone of the fallback warble.
VoiceStyle characterVoice(int n) {
    switch (n) {
        case 1:
            return {"en-us+m3", 78, 185};  // the blue cat
        case 2:
            return {"en-us+m7", 58, 165};  // the fish brother
        case 3:
            return {"en-us+f4", 90, 190};  // the little sister
        case 4:
            return {"en-us+f2", 62, 170};  // mum
        // Character 5 arrives here, as would any number outside 1 to 4.
        default:
            return {"en-us+m1", 32, 150};  // dad
    }
}

// The number in a sound's name selects the entry by position, wrapping at the end, so inserting or
// reordering lines changes what existing names say.
const char* const kHappy[] = {"Yeah!",     "Woo hoo!", "Awesome!",  "Gotcha!",
                              "Too easy!", "Yippee!",  "Nailed it!"};
const char* const kLose[] = {"Oh no!",
                             "Ouch!",
                             "Not again!",
                             "Aw, man!",
                             "Whoops!",
                             "That hurt!",
                             "No fair!",
                             "Oof!",
                             "Darn it!",
                             "Uh oh!",
                             "My tail!",
                             "Ow, ow, ow!",
                             "Seriously?",
                             "Noooo!",
                             "Come on!",
                             "I slipped!",
                             "Who put that there?",
                             "Ugh!",
                             "Bad landing!",
                             "Oh, bother!",
                             "Ow, my nose!",
                             "Not cool!",
                             "Argh!",
                             "So close!",
                             "Next time!",
                             "Oopsie!"};
const char* const kBounce[] = {"Hey!",  "Oof!",      "Ow!",  "Watch it!", "My head!",
                               "Huh?",  "Whoa!",     "Ugh!", "Hey, you!", "Ouch!",
                               "Rude!", "What the?", "Eek!", "Oh!",       "Yikes!"};

// Runs espeak-ng in a child process and waits for it, so that the WAV is complete before the
// caller reads it.
bool speak(const std::string& text, const VoiceStyle& v, const std::filesystem::path& out) {
    // Built before the fork so that the child has nothing left to do but exec; the c_str pointers
    // stay valid in its copy of memory.
    std::string pitch = std::to_string(v.pitch), speed = std::to_string(v.speed),
                file = out.string();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Arguments go straight to the program: no shell sees the text.
        execlp("espeak-ng", "espeak-ng", "-v", v.voice, "-p", pitch.c_str(), "-s", speed.c_str(),
               "-w", file.c_str(), text.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec failed, for example when espeak-ng is not installed. _exit skips
        // the exit handlers and stdio buffers copied from the parent, and the non-zero code makes
        // speak return false.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Linear interpolation is plenty for speech.
Buffer resample(const Buffer& in, int from, int to) {
    // Going from 22050 to 44100 Hz, 1000 samples become 2000; output 3 then sits at input 1.5 and
    // averages inputs 1 and 2.
    size_t n = static_cast<size_t>(static_cast<double>(in.size()) * to / from);
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        double pos = static_cast<double>(i) * from / to;
        size_t a = static_cast<size_t>(pos);
        // The last outputs can point past the final input, so the right neighbour is held at the
        // end: output 1999 sits at 999.5 and uses input 999 twice. An empty input makes n zero and
        // never gets here.
        size_t b = std::min(a + 1, in.size() - 1);
        double f = pos - static_cast<double>(a);
        out[i] = static_cast<float>(in[a] * (1 - f) + in[b] * f);
    }
    return out;
}

// Without a speech synthesiser, a formant-like warble still reads as a voice.
Buffer fakeVoice(int syllables, double pitch, Rng& rng) {
    Buffer b;
    for (int i = 0; i < syllables; ++i) {
        double f = pitch * rng.range(0.85, 1.2);
        Note n = tone(Wave::Saw, i * 0.16, 0.15, f, f * rng.range(0.8, 1.1), 0.35, 0.06);
        n.vibratoHz = 7;
        n.vibratoDepth = 0.03;
        addNote(b, n, rng);
    }
    lowPass(b, 1800);
    return b;
}

// Speech starts mid-wave and trails a long silence: fade it in, and cut it a short, faded
// tail after the last audible sample so a line ends when it is said.
void shapeSpeech(Buffer& b) {
    const size_t fadeIn = static_cast<size_t>(0.005 * kRate);
    const size_t tail = static_cast<size_t>(0.03 * kRate);
    float peak = 0;
    for (float x : b)
        peak = std::max(peak, std::fabs(x));
    // Samples at or below 1% of the peak count as silence. For an all-zero buffer the threshold is
    // 0 as well, so last reaches 0 and the buffer is left untouched.
    size_t last = b.size();
    while (last > 0 && std::fabs(b[last - 1]) <= 0.01f * peak)
        --last;
    if (last == 0) return;
    b.resize(std::min(b.size(), last + tail));
    for (size_t i = last; i < b.size(); ++i)
        b[i] *= static_cast<float>(b.size() - 1 - i) / static_cast<float>(tail);
    for (size_t i = 0; i < std::min(fadeIn, b.size()); ++i)
        b[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
}

Buffer voiceLine(const std::string& text, const VoiceStyle& style, const std::filesystem::path& tmp,
                 const std::string& name, Rng& rng) {
    // The sound's name is part of the file name, so different sounds can share tmp without
    // overwriting each other.
    std::filesystem::path wav = tmp / (name + ".speech.wav");
    Buffer b;
    int rate = 0;
    if (speak(text, style, wav)) b = readWav(wav, &rate);
    std::error_code ec;
    // The file may not exist if speaking failed; the error_code overload keeps a failure here from
    // throwing.
    std::filesystem::remove(wav, ec);
    if (!b.empty() && rate > 0 && rate != kRate) b = resample(b, rate, kRate);
    // Covers a failed speak as well as a WAV with no samples. "Yeah!" has 5 characters, giving 2 +
    // 1 = 3 syllables; a style pitch of 78 gives 78 * 3 + 120 = 354 Hz.
    if (b.empty())
        b = fakeVoice(2 + static_cast<int>(text.size() / 4), style.pitch * 3.0 + 120, rng);
    normalize(b, 0.9);
    shapeSpeech(b);
    return b;
}

// --- effects ----------------------------------------------------------------------------------

// Noise with a slow swell: air rather than a hit.
Buffer whoosh(double len, double attack, double lowHz, double highHz, double gain, Rng& rng) {
    Note n = tone(Wave::Noise, 0, len, 9000, 4500, gain, len * 0.6);
    n.attack = attack;
    Buffer b;
    addNote(b, n, rng);
    lowPass(b, lowHz);
    lowPass(b, lowHz);
    highPass(b, highHz);
    return b;
}

// A small bell or glass: a struck sine with the inharmonic partials of a bar.
Buffer chime(double f, double len, double gain, Rng& rng) {
    Buffer b;
    const double ratios[] = {1.0, 2.76, 5.40};
    const double gains[] = {1.0, 0.45, 0.2};
    for (int i = 0; i < 3; ++i) {
        Note n = tone(Wave::Sine, 0, len / (1 + i), f * ratios[i], f * ratios[i], gain * gains[i],
                      len / (1 + i) * 0.95);
        n.attack = 0.001;
        addNote(b, n, rng);
    }
    return b;
}

// Wing beats: the amplitude flutters at `hz`.
void flutter(Buffer& b, double hz, double depth) {
    for (size_t i = 0; i < b.size(); ++i)
        b[i] *= static_cast<float>(
            1.0 - depth * 0.5 * (1 - std::cos(2 * M_PI * hz * static_cast<double>(i) / kRate)));
}

// Soft clipping: a low thud gains the overtones that small speakers can play.
void saturate(Buffer& b, double drive) {
    for (float& x : b)
        x = static_cast<float>(std::tanh(drive * x));
}

Buffer footstep(double thumpHz, double tickHz, Rng& rng) {
    Note thump = tone(Wave::Sine, 0, 0.07, thumpHz, thumpHz * 0.5, 0.7, 0.06);
    thump.attack = 0.001;
    Buffer b = notes({thump}, rng);
    mixInto(b, noiseBurst(0.035, 9000, tickHz, 0.6, rng));
    return b;
}

// Branches are tried from the top and the first match returns. Some test a prefix, so a new name
// beginning with zpunch, zswoosh or zUFO has to be handled above that branch to get its own sound.
Buffer effect(const std::string& n, Rng& rng) {
    auto r = [&](double a, double b) { return rng.range(a, b); };
    if (n == "zclick") return notes({tone(Wave::Square, 0, 0.03, 1800, 900, 0.5, 0.02)}, rng);
    if (n == "zpop" || n == "zpop2" || n == "zpop3") {
        double f = n == "zpop" ? 500 : n == "zpop2" ? 650 : 800;
        return notes({tone(Wave::Sine, 0, 0.09, f, f * 2.5, 0.7, 0.05)}, rng);
    }
    if (n == "zpopup1")  // a panel opening: a quick upward chirp landing on a soft note
        return notes({tone(Wave::Sine, 0, 0.05, 420, 1250, 0.6, 0.03),
                      tone(Wave::Triangle, 0.04, 0.09, 1175, 1175, 0.4, 0.07)},
                     rng);
    if (n == "zpopup2")  // a panel closing: the opening chirp turned round, falling away
        return notes({tone(Wave::Triangle, 0, 0.05, 1175, 1175, 0.4, 0.04),
                      tone(Wave::Sine, 0.035, 0.09, 1250, 380, 0.55, 0.07)},
                     rng);
    if (n == "zcoin") return arpeggio({1568, 2093}, 0.06, 0.18, Wave::Square, rng, 0.3);
    if (n == "ztink") return chime(3136, 0.3, 0.5, rng);
    if (n == "z8bitcoin") return arpeggio({988, 1319}, 0.07, 0.2, Wave::Square, rng, 0.3);
    if (n == "ztink8") {
        // Chains of butterflies repeat it every other frame: tiny and high.
        Note a = tone(Wave::Square, 0, 0.035, 2637, 2637, 0.3, 0.02);
        Note b = tone(Wave::Square, 0.03, 0.05, 3520, 3520, 0.25, 0.04);
        a.duty = b.duty = 0.25;
        return notes({a, b}, rng);
    }
    if (n == "zbell") {
        Buffer b = notes({tone(Wave::Sine, 0, 1.2, 880, 880, 0.5, 1.1),
                          tone(Wave::Sine, 0, 1.0, 2213, 2213, 0.2, 0.9)},
                         rng);
        return b;
    }
    if (startsWith(n, "zpunch")) {
        // Names with the same prefix differ through these draws, since each name seeds its own
        // generator.
        Buffer b = notes({tone(Wave::Sine, 0, 0.18, r(140, 200), 50, 0.9, 0.15)}, rng);
        mixInto(b, noiseBurst(r(0.06, 0.12), 9000, r(2500, 5000), 0.6, rng));
        return b;
    }
    if (n == "zbounce" || n == "zboing" || n == "ztrampoline") {
        Note s = tone(Wave::Sine, 0, n == "zboing" ? 0.45 : 0.3, 180, n == "zbounce" ? 520 : 700,
                      0.7, 0.2);
        s.vibratoHz = 18;
        s.vibratoDepth = 0.12;
        return notes({s}, rng);
    }
    if (startsWith(n, "zswoosh") || n == "zwitchfly" || n == "zmiss") {
        Buffer b = noiseBurst(0.35, 12000, n == "zmiss" ? 1200 : 3500, 0.8, rng);
        highPass(b, 400);
        if (n == "zmiss")
            mixInto(b, notes({tone(Wave::Triangle, 0, 0.4, 600, 200, 0.4, 0.2)}, rng));
        return b;
    }
    if (n == "zcrash" || n == "zgarbage" || n == "zgarbageburst") {
        Buffer b = noiseBurst(n == "zgarbage" ? 0.5 : 0.9, 10000, 4000, 0.9, rng);
        mixInto(b, notes({tone(Wave::Sine, 0, 0.3, 90, 40, 0.8, 0.25)}, rng));
        if (n == "zgarbageburst") mixInto(b, noiseBurst(0.4, 8000, 2500, 0.6, rng), kRate / 8);
        return b;
    }
    if (n == "zstep1") return footstep(180, 2500, rng);
    if (n == "zstep2") return footstep(150, 1800, rng);
    if (n == "zdinostep") {
        // A heavy foot: the body is low, but the knock and the overtones carry it on a phone.
        Note body = tone(Wave::Sine, 0, 0.32, 130, 55, 0.7, 0.25);
        Note over = tone(Wave::Triangle, 0, 0.2, 260, 110, 0.35, 0.16);
        Note knock = tone(Wave::Square, 0, 0.03, 420, 160, 0.3, 0.025);
        body.attack = over.attack = knock.attack = 0.001;
        Buffer b = notes({body, over, knock}, rng);
        mixInto(b, noiseBurst(0.05, 6000, 1000, 0.7, rng));
        saturate(b, 1.8);
        return b;
    }
    if (n == "zfanfare")
        return arpeggio({523, 659, 784, 1047, 784, 1047}, 0.12, 0.35, Wave::Square, rng, 0.3);
    if (n == "zbonus" || n == "zbonusmax")
        return arpeggio({659, 784, 988, 1319, n == "zbonusmax" ? 1568.0 : 1319.0}, 0.07, 0.2,
                        Wave::Square, rng, 0.3);
    if (n == "zbonusscore") {
        // A praise message: a quick run up to a held major chord.
        Buffer b = arpeggio({523, 659, 784}, 0.05, 0.12, Wave::Triangle, rng, 0.4);
        // The run's three notes start at 0, 0.05 and 0.1 s, so the chord at 0.15 s falls on the
        // next step.
        for (double f : {1047.0, 1319.0, 1568.0})
            addNote(b, tone(Wave::Triangle, 0.15, 0.4, f, f, 0.25, 0.3), rng);
        return b;
    }
    if (n == "zbonuscoins") {
        // A shower of coins: quick blips at scattered pitches, fading out.
        const double pitches[] = {1568, 1760, 2093, 2349, 2637};
        Buffer b;
        for (int i = 0; i < 7; ++i) {
            double f = pitches[rng.below(5)];
            // The gain falls from 0.3 for the first blip to 0.3 * 0.46, about 0.14, for the
            // seventh.
            addNote(b, tone(Wave::Square, i * 0.045, 0.09, f, f, 0.3 * (1 - i * 0.09), 0.06), rng);
        }
        return b;
    }
    if (n == "zbuy") {
        // The till: a latch clack, then the bell rings.
        Buffer b = noiseBurst(0.03, 12000, 6000, 0.6, rng);
        highPass(b, 1500);
        mixInto(b, notes({tone(Wave::Sine, 0, 0.06, 220, 110, 0.5, 0.05)}, rng));
        Buffer bell = chime(1760, 0.55, 0.5, rng);
        mixInto(bell, chime(2637, 0.45, 0.35, rng));
        mixInto(b, bell, static_cast<size_t>(0.06 * kRate));
        return b;
    }
    if (n == "zbonus1") return arpeggio({784, 988, 1175}, 0.06, 0.2, Wave::Triangle, rng, 0.4);
    if (n == "zbonus3") {
        // Lifted into the air: a rising glide through a swell of wind.
        Note lift = tone(Wave::Sine, 0, 0.45, 250, 1000, 0.5, 0.1);
        lift.vibratoHz = 6;
        lift.vibratoDepth = 0.03;
        Buffer b = whoosh(0.5, 0.2, 3000, 500, 0.5, rng);
        mixInto(b, notes({lift, tone(Wave::Triangle, 0.35, 0.25, 1319, 1319, 0.35, 0.2)}, rng));
        return b;
    }
    if (n == "zbonus3b") {
        // Letting go: a little pop, then a falling glide.
        Buffer b = whoosh(0.3, 0.02, 2500, 400, 0.35, rng);
        mixInto(b, notes({tone(Wave::Sine, 0, 0.04, 900, 1800, 0.5, 0.03),
                          tone(Wave::Triangle, 0.03, 0.35, 1200, 400, 0.45, 0.2)},
                         rng));
        return b;
    }
    if (n == "zbonus4") {
        // The robot arrives: chirpy machine bleeps.
        const double pitches[] = {880, 1175, 1397, 1760, 2093};
        Buffer b;
        for (int i = 0; i < 6; ++i) {
            double f = pitches[rng.below(5)];
            Note bleep = tone(Wave::Square, i * 0.065, 0.055, f, f * r(0.8, 1.25), 0.3, 0.02);
            bleep.duty = 0.3;
            addNote(b, bleep, rng);
        }
        addNote(b, tone(Wave::Triangle, 0.4, 0.15, 600, 1800, 0.4, 0.06), rng);
        return b;
    }
    if (n == "zbonus4end") {
        // The robot is about to leave: a falling three-beep warning.
        Buffer b;
        const double pitches[] = {1568, 1319, 1047};
        for (int i = 0; i < 3; ++i) {
            Note beep = tone(Wave::Square, i * 0.18, 0.12, pitches[i], pitches[i], 0.3, 0.03);
            beep.duty = 0.25;  // thinner than a square: urgent without being the loudest sound
            addNote(b, beep, rng);
        }
        lowPass(b, 5000);
        return b;
    }
    if (n == "zcount") return notes({tone(Wave::Square, 0, 0.05, 1200, 1200, 0.3, 0.03)}, rng);
    if (n == "zsiren") {
        Note s = tone(Wave::Triangle, 0, 1.6, 700, 700, 0.5, 0.2);
        s.vibratoHz = 1.5;
        s.vibratoDepth = 0.25;
        return notes({s}, rng);
    }
    if (n == "zhelicopter") {
        // A one-second rotor loop: chopped noise plus a low hum, seamless.
        Buffer b(kRate, 0.f);
        for (int i = 0; i < 12; ++i) {
            Note c = tone(Wave::Noise, i / 12.0, 0.06, 3000, 1500, 0.7, 0.05);
            addNote(b, c, rng, true);
        }
        // Half a period late, so the saw's edge falls inside the loop rather than on its seam.
        Note hum = tone(Wave::Saw, 1.0 / 120, 1.0, 60, 60, 0.25, 0.0);
        hum.attack = 0.0001;
        addNote(b, hum, rng, true);
        lowPassLoop(b, 1500);
        highPassLoop(b, 20);
        // makeSound skips its own fade and normalising for this name, so the level is set here.
        normalize(b, 0.7);
        return b;
    }
    if (n == "zbus" || n == "zscooter" || n == "zgrom") {
        double f = n == "zbus" ? 55 : n == "zscooter" ? 110 : 45;
        Note e = tone(Wave::Saw, 0, n == "zgrom" ? 1.2 : 0.9, f, f * 1.4, 0.6, 0.3);
        e.vibratoHz = n == "zgrom" ? 9 : 25;
        e.vibratoDepth = 0.08;
        Buffer b = notes({e}, rng);
        // A step of 0 sounds both added tones together, half a second in.
        if (n == "zbus")
            mixInto(b, arpeggio({330, 415}, 0.0, 0.5, Wave::Square, rng, 0.25), kRate / 2);
        if (n == "zgrom") mixInto(b, noiseBurst(1.0, 3000, 900, 0.5, rng));
        lowPass(b, 2200);
        return b;
    }
    if (n == "zvoidball") {
        // A soap-bubble burst: a soft pop in a breath of air, then a few bubbles rising.
        Buffer b = whoosh(0.45, 0.12, 2500, 300, 0.4, rng);
        Note pop = tone(Wave::Sine, 0.1, 0.06, 300, 900, 0.6, 0.04);
        pop.attack = 0.002;
        addNote(b, pop, rng);
        for (int i = 0; i < 5; ++i) {
            double f = r(500, 1200);
            Note bubble = tone(Wave::Sine, r(0.12, 0.4), r(0.03, 0.05), f, f * 1.8,
                               0.35 * (1 - i * 0.12), 0.02);
            bubble.attack = 0.003;
            addNote(b, bubble, rng);
        }
        lowPass(b, 4000);
        return b;
    }
    if (startsWith(n, "zUFO") || n == "zinvader" || n == "zklunko" || n == "zaim") {
        double f0 = n == "zinvader" ? 300 : n == "zklunko" ? 900 : n == "zaim" ? 1500 : 400;
        // Only three names have an end pitch of their own; the rest rise by half, for example zaim
        // from 1500 to 2250 Hz.
        double f1 = n == "zUFOray1"   ? 1600
                    : n == "zUFOray2" ? 200
                    : n == "zinvader" ? 150
                                      : f0 * 1.5;
        Note w = tone(n == "zinvader" || n == "zklunko" ? Wave::Square : Wave::Sine, 0,
                      n == "zaim" ? 0.15 : 0.7, f0, f1, 0.5, 0.2);
        w.vibratoHz = 11;
        w.vibratoDepth = 0.1;
        Buffer b = notes({w}, rng);
        if (n == "zklunko")
            mixInto(b, notes({tone(Wave::Square, 0, 0.08, 1400, 1400, 0.3, 0.04)}, rng), kRate / 5);
        return b;
    }
    if (n == "zback2earth" || n == "zopenportal" || n == "zenterportal") {
        bool down = n == "zback2earth";
        Note s = tone(Wave::Sine, 0, 1.0, down ? 1600 : 200, down ? 200 : 1600, 0.5, 0.3);
        s.vibratoHz = 13;
        s.vibratoDepth = 0.08;
        Buffer b = notes({s}, rng);
        mixInto(b, noiseBurst(1.0, 9000, 2000, 0.25, rng));
        return b;
    }
    if (n == "zbutterflies") {
        Buffer b = arpeggio({1319, 1568, 1760, 2093, 1760}, 0.09, 0.4, Wave::Sine, rng, 0.3);
        flutter(b, 14, 0.7);
        return b;
    }
    if (n == "zfedly") {
        // The magic pencil: a harp sweep up a pentatonic scale.
        Buffer b = arpeggio({523, 587, 659, 784, 880, 1047, 1175, 1319, 1568}, 0.035, 0.3,
                            Wave::Triangle, rng, 0.3);
        // The ninth note starts at 8 * 0.035 = 0.28 s, so the chime lands just after it.
        mixInto(b, chime(2093, 0.4, 0.25, rng), static_cast<size_t>(0.3 * kRate));
        return b;
    }
    // Anything else: a short bright blip, distinct per name.
    double f = r(500, 1500);
    return notes({tone(Wave::Triangle, 0, 0.15, f, f * r(0.7, 1.6), 0.5, 0.08)}, rng);
}

// --- voice lines ------------------------------------------------------------------------------

enum class VoiceKind { Happy, Lose, Bounce, Duck, Witch };

struct VoiceName {
    VoiceKind kind;
    int who = 0;    // character 1 to 5 for Happy and Lose
    int index = 0;  // the number at the end of the name
};

// A positive decimal number and nothing else.
bool parseNumber(const std::string& s, size_t from, int* out) {
    // At most four digits, so atoi cannot overflow. Leading zeros pass, so 007 is 7, while 0 and
    // an empty rest are refused. out may be written even when the result is false.
    if (from >= s.size() || s.size() - from > 4) return false;
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    *out = std::atoi(s.c_str() + from);
    return *out > 0;
}

// The voice lines by their exact name shapes: "zvo" + character + "happy"/"lose" + number,
// "zvobounce" + number, "zvobounceduck" and "zwitch". Other names starting "zvo" are effects.
std::optional<VoiceName> parseVoiceName(const std::string& name) {
    if (name == "zwitch") return VoiceName{VoiceKind::Witch};
    // Has to come before the zvobounce prefix test, which would read "duck" as a failed number and
    // refuse the name.
    if (name == "zvobounceduck") return VoiceName{VoiceKind::Duck};
    VoiceName v{VoiceKind::Bounce};
    if (startsWith(name, "zvobounce"))
        return parseNumber(name, 9, &v.index) ? std::optional(v) : std::nullopt;
    // The length test comes first: it makes name[3] and the compares at position 4 valid for short
    // names.
    if (name.size() < 4 || !startsWith(name, "zvo") || name[3] < '1' || name[3] > '5')
        return std::nullopt;
    v.who = name[3] - '0';
    // The number starts after 3 + 1 + 5 = 9 characters for happy and after 8 for lose.
    if (name.compare(4, 5, "happy") == 0 && parseNumber(name, 9, &v.index)) {
        v.kind = VoiceKind::Happy;
        return v;
    }
    if (name.compare(4, 4, "lose") == 0 && parseNumber(name, 8, &v.index)) {
        v.kind = VoiceKind::Lose;
        return v;
    }
    return std::nullopt;
}

Buffer makeVoiceLine(const std::string& name, const VoiceName& v, const std::filesystem::path& tmp,
                     Rng& rng) {
    switch (v.kind) {
        case VoiceKind::Witch:
            return voiceLine("he he he he heh!", {"en-us+f5", 99, 210}, tmp, name, rng);
        case VoiceKind::Duck:
            return voiceLine("Quack!", {"en-us+f4", 99, 220}, tmp, name, rng);
        case VoiceKind::Bounce: {
            // The number alone fixes voice, pitch, speed and text. For 4: en-us+m2, pitch 30 + 148
            // % 60 = 58, speed 160 + 52 % 50 = 162, and entry 4, "My head!". Without the - 1 used
            // below, 15 wraps to the first entry.
            int n = v.index;
            VoiceStyle style{n % 3 == 0   ? "en-us+f3"
                             : n % 3 == 1 ? "en-us+m2"
                                          : "en-us+m5",
                             30 + (n * 37) % 60, 160 + (n * 13) % 50};
            return voiceLine(kBounce[static_cast<size_t>(n) % std::size(kBounce)], style, tmp, name,
                             rng);
        }
        case VoiceKind::Happy:
            // parseNumber lets only numbers from 1 up through, so index - 1 cannot turn negative
            // before the cast. With seven lines, 8 starts again at the first.
            return voiceLine(kHappy[static_cast<size_t>(v.index - 1) % std::size(kHappy)],
                             characterVoice(v.who), tmp, name, rng);
        case VoiceKind::Lose:
            break;
    }
    return voiceLine(kLose[static_cast<size_t>(v.index - 1) % std::size(kLose)],
                     characterVoice(v.who), tmp, name, rng);
}

}  // namespace

bool isVoiceLine(const std::string& name) {
    return parseVoiceName(name).has_value();
}

Buffer makeSound(const std::string& name, const std::filesystem::path& tmpDir) {
    Rng rng(hashName(name));
    // Music and voice lines are returned as they are: each sets its own level and edges.
    if (isMusic(name)) return makeMusic(name);
    if (std::optional<VoiceName> v = parseVoiceName(name))
        return makeVoiceLine(name, *v, tmpDir, rng);
    Buffer b = effect(name, rng);
    // A fade at both ends would leave a gap where the rotor loop joins. The other effects get it
    // against clicks, and are normalised afterwards, so the fade cannot lower the final peak.
    if (name != "zhelicopter") {
        fadeEdges(b, 0.003);
        normalize(b, 0.85);
    }
    return b;
}

}  // namespace soundgen
