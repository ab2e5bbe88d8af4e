// contentgen: writes the game's generated resources (atlases, clip libraries and
// part animations) from the name tables of the state record. Deterministic: fixed
// seeds, no clock, and every worker writes only its own results.
//
//   contentgen --out DIR [--sheet FILE] [--threads N] [--stamp FILE]
//
// Stages run in order: art and atlases, clip libraries, part animations, contact
// sheet. Sounds and music will be a further stage writing DIR/audio/.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "state/g.hpp"
#include "tools/contentgen/atlas.hpp"
#include "tools/contentgen/contact_sheet.hpp"
#include "tools/contentgen/content.hpp"
#include "tools/contentgen/thread_pool.hpp"

namespace fs = std::filesystem;
using namespace cg;

namespace {

// Empties a folder of the files this tool owns there, so renamed content leaves nothing stale.
void clearOwned(const fs::path& dir, const std::string& prefix) {
    // The prefix test is rfind(prefix, 0) == 0, so an empty prefix matches each regular file in
    // the folder, while subfolders stay. Creating the folder first lets the directory iterator
    // open it on a first run.
    fs::create_directories(dir);
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename().string().rfind(prefix, 0) == 0)
            fs::remove(e.path());
}

bool writeText(const fs::path& p, const std::string& text) {
    // Binary mode keeps "\n" as a single byte on Windows too, so the output does not depend on the
    // platform.
    std::ofstream f(p, std::ios::binary);
    f << text;
    if (!f) std::cerr << "contentgen: cannot write " << p << "\n";
    return bool(f);
}

// Content rules the loaders rely on; a broken rule is reported, never fatal here
// (the content test fails on it).
int check(const Content& c) {
    // Counts the problems and prints a message for each; the comma operator keeps ++problems under
    // the same if as its message.
    int problems = 0;
    std::set<std::string> anims;
    for (const Animation& a : c.animations) {
        if (!anims.insert(a.name).second)
            std::cerr << "contentgen: animation '" << a.name << "' made twice\n", ++problems;
        std::set<int> zs;
        for (const AniPart& p : a.parts) {
            // Rigs name their second limbs with a suffix, as in "armcopy", though just "arm" has a
            // picture, so the lookup goes through partBaseName.
            if (!c.pictures.has(partBaseName(p.name)))
                std::cerr << "contentgen: " << a.name << ": part '" << p.name
                          << "' has no picture\n",
                    ++problems;
            // The z values of an animation's n parts must be a permutation of 0 to n-1. With three
            // parts at 0, 1, 1 the second 1 fails the insert, and a 3 would fail the range test.
            if (p.z < 0 || p.z >= int(a.parts.size()) || !zs.insert(p.z).second)
                std::cerr << "contentgen: " << a.name << ": bad zIndex " << p.z << " for " << p.name
                          << "\n",
                    ++problems;
        }
    }
    for (const std::string& n : g.zubaninames)
        if (!anims.count(n))
            std::cerr << "contentgen: no animation for '" << n << "'\n", ++problems;
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, sheet, stamp;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int threads = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--out")
            out = argv[i + 1];
        else if (a == "--sheet")
            sheet = argv[i + 1];
        else if (a == "--stamp")
            stamp = argv[i + 1];
        else if (a == "--threads")
            threads = std::max(1, std::atoi(argv[i + 1]));
        else
            std::cerr << "contentgen: unknown option " << a << "\n";
    }
    if (out.empty()) {
        std::cerr << "usage: contentgen --out DIR [--sheet FILE] [--threads N] [--stamp FILE]\n";
        return 2;
    }
    SDL_SetMainReady();

    Content content;
    addCharacters(content);
    addPeople(content);
    addCreatures(content);
    addScenery(content);
    addInterface(content);
    addScreens(content);
    addEffects(content);
    addWorlds(content);
    int problems = check(content);

    // Art and atlases.
    const fs::path atlasDir = fs::path(out) / "atlas";
    clearOwned(atlasDir, "");
    // The ordered map fixes the sequence of groups, and so of pages, from run to run. It holds
    // pointers into content.pictures, which must not change from here on.
    std::map<std::string, std::vector<const Picture*>> groups;
    for (const Picture& p : content.pictures.pictures())
        groups[p.atlas].push_back(&p);
    std::vector<AtlasPage> pages;
    for (auto& [group, pics] : groups)
        for (AtlasPage& pg : packGroup(group, pics, pageLimit(group)))
            pages.push_back(std::move(pg));
    std::vector<std::vector<Bitmap>> oneX(pages.size());
    std::atomic<bool> ok{true};
    // Threads are split between pages and the work inside a page: 16 threads and 5 pages give 5
    // workers with 16 / 5 = 3 threads each; 4 threads and 10 pages give 4 workers with 1 each.
    const int outer = std::min<int>(threads, int(pages.size()));
    parallelFor(int(pages.size()), outer, [&](int i) {
        if (!writePage(pages[i], atlasDir.string(), std::max(1, threads / std::max(outer, 1)),
                       sheet.empty() ? nullptr : &oneX[i]))
            ok = false;
    });

    // Clip libraries.
    const fs::path animDir = fs::path(out) / "animations";
    clearOwned(animDir, "");
    for (const ClipLibrary& lib : content.clipLibraries) {
        nlohmann::json j;
        j["name"] = lib.name;
        // Made an array up front so that a library without clips is written as [] and not as null.
        j["clips"] = nlohmann::json::array();
        for (const Clip& cl : lib.clips) {
            for (const std::string& f : cl.frames)
                if (!content.pictures.has(f))
                    std::cerr << "contentgen: clip " << cl.name << " frame '" << f
                              << "' has no picture\n",
                        ++problems;
            j["clips"].push_back({{"name", cl.name},
                                  {"fps", cl.fps},
                                  {"wrap", cl.wrap},
                                  {"loopStart", cl.loopStart},
                                  {"frames", cl.frames}});
        }
        // The write stands left of && so that it still runs after an earlier failure.
        ok = writeText(animDir / (lib.name + ".json"), j.dump(1) + "\n") && ok;
    }

    // Part animations.
    const fs::path xmlDir = fs::path(out) / "XML";
    // Cleared by prefix, so other files in this folder are kept.
    clearOwned(xmlDir, "zubani_");
    clearOwned(xmlDir, "zubpivot_");
    for (const Animation& a : content.animations) {
        ok = writeText(xmlDir / ("zubani_" + a.name + ".xml"), animationXml(a)) && ok;
        ok = writeText(xmlDir / ("zubpivot_" + a.name + ".xml"), pivotXml(a)) && ok;
    }

    if (!sheet.empty()) {
        std::map<std::string, const Bitmap*> bitmaps;
        // Sprite k of page i has its bitmap at oneX[i][k], so the two must keep the same order.
        // The pages were told to fill oneX because a sheet was asked for.
        for (size_t i = 0; i < pages.size(); ++i)
            for (size_t k = 0; k < pages[i].sprites.size(); ++k)
                bitmaps[pages[i].sprites[k].pic->name] = &oneX[i][k];
        ok = writeContactSheet(sheet, content, bitmaps) && ok;
    }

    std::cout << "contentgen: " << content.pictures.pictures().size() << " pictures in "
              << pages.size() << " atlases, " << content.animations.size() << " part animations, "
              << content.clipLibraries.size() << " clip libraries";
    if (problems) std::cout << ", " << problems << " content problems";
    std::cout << "\n";
    // Content problems do not change the exit code. Failed writes do, and then the stamp is not
    // written.
    if (!ok) return 1;
    if (!stamp.empty()) writeText(stamp, "contentgen\n");
    return 0;
}
