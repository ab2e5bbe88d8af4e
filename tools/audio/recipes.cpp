#include "recipes.hpp"

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace soundgen {

Buffer makeMusic(const std::string& name);

namespace {

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

Buffer notes(std::initializer_list<Note> ns, Rng& rng) {
    Buffer b;
    for (const Note& n : ns)
        addNote(b, n, rng);
    return b;
}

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

Buffer arpeggio(const std::vector<double>& freqs, double step, double len, Wave w, Rng& rng,
                double gain = 0.4) {
    Buffer b;
    for (size_t i = 0; i < freqs.size(); ++i)
        addNote(b, tone(w, i * step, len, freqs[i], freqs[i], gain, len * 0.6), rng);
    return b;
}

Buffer noiseBurst(double len, double rateHz, double lowHz, double gain, Rng& rng) {
    Buffer b;
    addNote(b, tone(Wave::Noise, 0, len, rateHz, rateHz * 0.5, gain, len * 0.8), rng);
    lowPass(b, lowHz);
    return b;
}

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
        default:
            return {"en-us+m1", 32, 150};  // dad
    }
}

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

bool speak(const std::string& text, const VoiceStyle& v, const std::filesystem::path& out) {
    std::string pitch = std::to_string(v.pitch), speed = std::to_string(v.speed),
                file = out.string();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Arguments go straight to the program: no shell sees the text.
        execlp("espeak-ng", "espeak-ng", "-v", v.voice, "-p", pitch.c_str(), "-s", speed.c_str(),
               "-w", file.c_str(), text.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Linear interpolation is plenty for speech.
Buffer resample(const Buffer& in, int from, int to) {
    size_t n = static_cast<size_t>(static_cast<double>(in.size()) * to / from);
    Buffer out(n);
    for (size_t i = 0; i < n; ++i) {
        double pos = static_cast<double>(i) * from / to;
        size_t a = static_cast<size_t>(pos);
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

Buffer voiceLine(const std::string& text, const VoiceStyle& style, const std::filesystem::path& tmp,
                 const std::string& name, Rng& rng) {
    std::filesystem::path wav = tmp / (name + ".speech.wav");
    Buffer b;
    int rate = 0;
    if (speak(text, style, wav)) b = readWav(wav, &rate);
    std::error_code ec;
    std::filesystem::remove(wav, ec);
    if (!b.empty() && rate > 0 && rate != kRate) b = resample(b, rate, kRate);
    if (b.empty())
        b = fakeVoice(2 + static_cast<int>(text.size() / 4), style.pitch * 3.0 + 120, rng);
    normalize(b, 0.9);
    return b;
}

// --- effects ----------------------------------------------------------------------------------

Buffer effect(const std::string& n, Rng& rng) {
    auto r = [&](double a, double b) { return rng.range(a, b); };
    if (n == "zclick") return notes({tone(Wave::Square, 0, 0.03, 1800, 900, 0.5, 0.02)}, rng);
    if (startsWith(n, "zpop")) {
        double f = n == "zpop" ? 500 : n == "zpop2" ? 650 : n == "zpop3" ? 800 : 700;
        return notes({tone(Wave::Sine, 0, 0.09, f, f * 2.5, 0.7, 0.05)}, rng);
    }
    if (n == "zcoin" || n == "ztink")
        return arpeggio({1568, 2093}, 0.06, 0.18, Wave::Square, rng, 0.3);
    if (n == "z8bitcoin" || n == "ztink8")
        return arpeggio({988, 1319}, 0.07, 0.2, Wave::Square, rng, 0.3);
    if (n == "zbell") {
        Buffer b = notes({tone(Wave::Sine, 0, 1.2, 880, 880, 0.5, 1.1),
                          tone(Wave::Sine, 0, 1.0, 2213, 2213, 0.2, 0.9)},
                         rng);
        return b;
    }
    if (startsWith(n, "zpunch")) {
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
    if (n == "zstep1" || n == "zstep2" || n == "zdinostep")
        return notes({tone(Wave::Sine, 0, n == "zdinostep" ? 0.35 : 0.12,
                           n == "zdinostep" ? 70 : 160, 40, 0.8, 0.1)},
                     rng);
    if (n == "zfanfare")
        return arpeggio({523, 659, 784, 1047, 784, 1047}, 0.12, 0.35, Wave::Square, rng, 0.3);
    if (n == "zbonus" || n == "zbonusscore" || n == "zbonusmax")
        return arpeggio({659, 784, 988, 1319, n == "zbonusmax" ? 1568.0 : 1319.0}, 0.07, 0.2,
                        Wave::Square, rng, 0.3);
    if (n == "zbonuscoins" || n == "zbuy")
        return arpeggio({1047, 1319, 1568, 2093, 1568, 2093}, 0.05, 0.15, Wave::Square, rng, 0.25);
    if (n == "zcount") return notes({tone(Wave::Square, 0, 0.05, 1200, 1200, 0.3, 0.03)}, rng);
    if (n == "zpopup1") return arpeggio({784, 1175}, 0.08, 0.15, Wave::Triangle, rng, 0.5);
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
        Note hum = tone(Wave::Saw, 0, 1.0, 60, 60, 0.25, 0.0);
        hum.attack = 0.0001;
        addNote(b, hum, rng, true);
        lowPass(b, 1500);
        normalize(b, 0.7);
        return b;
    }
    if (n == "zbus" || n == "zscooter" || n == "zgrom") {
        double f = n == "zbus" ? 55 : n == "zscooter" ? 110 : 45;
        Note e = tone(Wave::Saw, 0, n == "zgrom" ? 1.2 : 0.9, f, f * 1.4, 0.6, 0.3);
        e.vibratoHz = n == "zgrom" ? 9 : 25;
        e.vibratoDepth = 0.08;
        Buffer b = notes({e}, rng);
        if (n == "zbus")
            mixInto(b, arpeggio({330, 415}, 0.0, 0.5, Wave::Square, rng, 0.25), kRate / 2);
        if (n == "zgrom") mixInto(b, noiseBurst(1.0, 3000, 900, 0.5, rng));
        lowPass(b, 2200);
        return b;
    }
    if (startsWith(n, "zUFO") || n == "zinvader" || n == "zvoidball" || n == "zklunko" ||
        n == "zaim") {
        double f0 = n == "zinvader" ? 300 : n == "zklunko" ? 900 : n == "zaim" ? 1500 : 400;
        double f1 = n == "zUFOray1"   ? 1600
                    : n == "zUFOray2" ? 200
                    : n == "zinvader" ? 150
                                      : f0 * 1.5;
        Note w = tone(n == "zinvader" || n == "zklunko" ? Wave::Square : Wave::Sine, 0,
                      n == "zaim" ? 0.15 : 0.7, f0, f1, 0.5, 0.2);
        w.vibratoHz = n == "zvoidball" ? 4 : 11;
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
    if (n == "zbutterflies" || n == "zfedly")
        return arpeggio({1319, 1568, 1760, 2093, 1760}, 0.09, 0.4, Wave::Sine, rng, 0.3);
    if (startsWith(n, "zbonus"))
        return arpeggio({784, 988, 1175}, 0.06, 0.2, Wave::Triangle, rng, 0.4);
    // Anything else: a short bright blip, distinct per name.
    double f = r(500, 1500);
    return notes({tone(Wave::Triangle, 0, 0.15, f, f * r(0.7, 1.6), 0.5, 0.08)}, rng);
}

}  // namespace

Buffer makeSound(const std::string& name, const std::filesystem::path& tmpDir) {
    Rng rng(hashName(name));
    if (isMusic(name)) return makeMusic(name);
    if (name == "zwitch")
        return voiceLine("he he he he heh!", {"en-us+f5", 99, 210}, tmpDir, name, rng);
    if (startsWith(name, "zvobounce")) {
        int n = std::atoi(name.c_str() + 9);
        VoiceStyle v{n % 3 == 0   ? "en-us+f3"
                     : n % 3 == 1 ? "en-us+m2"
                                  : "en-us+m5",
                     30 + (n * 37) % 60, 160 + (n * 13) % 50};
        std::string text = name == "zvobounceduck"
                               ? "Quack!"
                               : kBounce[static_cast<size_t>(n) % std::size(kBounce)];
        if (name == "zvobounceduck") v = {"en-us+f4", 99, 220};
        return voiceLine(text, v, tmpDir, name, rng);
    }
    if (startsWith(name, "zvo")) {
        int who = name[3] - '0';
        bool happy = name.find("happy") != std::string::npos;
        int idx = std::atoi(name.c_str() + (happy ? 9 : 8)) - 1;
        const char* text = happy ? kHappy[static_cast<size_t>(idx) % std::size(kHappy)]
                                 : kLose[static_cast<size_t>(idx) % std::size(kLose)];
        return voiceLine(text, characterVoice(who), tmpDir, name, rng);
    }
    Buffer b = effect(name, rng);
    if (name != "zhelicopter") {
        fadeEdges(b, 0.003);
        normalize(b, 0.85);
    }
    return b;
}

}  // namespace soundgen
