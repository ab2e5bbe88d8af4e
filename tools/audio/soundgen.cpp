// Writes every sound the game names (g.sfxnames) as audio/NAME.wav under the output folder.
// Deterministic: the same tree gives the same files, whatever the thread count.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "recipes.hpp"
#include "state/g.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_RESOURCE_DIR\n");
        return 2;
    }
    std::filesystem::path out = std::filesystem::path(argv[1]) / "audio";
    std::filesystem::path tmp = std::filesystem::path(argv[1]) / ".soundgen-tmp";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::filesystem::create_directories(tmp, ec);
    std::vector<std::string> names = g.sfxnames;
    // Loaded on demand, not listed among the preloads: the screen fade and a dialog closing.
    names.push_back("zfadescreen");
    names.push_back("zpopup2");
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < names.size();) {
                soundgen::Buffer b = soundgen::makeSound(names[i], tmp);
                if (b.empty() || !soundgen::writeWav(out / (names[i] + ".wav"), b)) {
                    std::fprintf(stderr, "soundgen: could not make %s\n", names[i].c_str());
                    ++failures;
                }
            }
        });
    for (auto& t : pool)
        t.join();
    std::filesystem::remove_all(tmp, ec);
    std::printf("soundgen: %zu sounds in %s\n", names.size() - static_cast<size_t>(failures.load()),
                out.c_str());
    return failures ? 1 : 0;
}
