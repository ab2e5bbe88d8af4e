// The runner's characters and costumes, the passers-by, cops and bonus holders.
#include <cmath>
#include <map>

#include "state/g.hpp"
#include "tools/contentgen/acts.hpp"
#include "tools/contentgen/content.hpp"
#include "tools/contentgen/style.hpp"

namespace cg {

// SplitMix64: the state moves by a fixed odd step and the shifts and multiplications scramble a
// copy of it. The same seed therefore repeats the same sequence, which the looks below rely on.
uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
float Rng::uniform(float lo, float hi) {
    // Keeps the top 24 bits, as many as a float holds exactly, and divides by 2^24 for a fraction
    // from 0 to just under 1.
    return lo + (hi - lo) * static_cast<float>(next() >> 40) / 16777216.f;
}
int Rng::below(int n) {
    // A count of zero or less returns 0 without drawing a number, so the sequence does not move
    // on.
    return n > 0 ? static_cast<int>(next() % static_cast<uint64_t>(n)) : 0;
}
// Mixes in one byte at a time by XOR and multiplication. Bytes are read as unsigned so the result
// does not depend on whether char is signed. personLook seeds from this value, so changing it
// would recolour the whole crowd.
uint64_t hashName(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : s)
        h = (h ^ ch) * 1099511628211ull;
    return h;
}

namespace {

// The key's second character picks the body and the rest names the costume, so "p3tennis" would be
// body 3 dressed for tennis. The body is set first and the costume overrides parts of it; anything
// a costume leaves alone keeps the body's value. Keys need at least two characters, or substr
// throws.
Look characterLook(const std::string& key) {
    Look L;
    L.key = key;
    // Starting size for every body; body 2 keeps both values, body 4 changes only the height.
    L.height = 130;
    L.width = 78;
    L.mood = 1;
    const char base = key[1];
    if (base == '1') {
        L.species = Species::Cat;
        L.skin = hex(0x3F8FE0);
        L.top = hex(0xF39C12);
        L.bottom = hex(0x2C3E50);
        L.bottomStyle = Bottom::Shorts;
        L.shoes = hex(0xE74C3C);
        L.whiskers = true;
    } else if (base == '2') {
        L.species = Species::Fish;
        L.skin = hex(0xF5892A);
        L.trim = hex(0xFFD166);
        L.top = hex(0x2ECC71);
        L.bottom = hex(0x2F5D9E);
        L.shoes = hex(0xFFFFFF);
    } else if (base == '3') {
        L.height = 118;
        L.width = 70;
        L.legRatio = 0.3f;
        L.skin = hex(0xF7D2B0);
        L.hair = hex(0xE0A43A);
        L.hairStyle = Hair::Pigtails;
        L.top = hex(0xF06292);
        L.bottom = hex(0x8E44AD);
        L.bottomStyle = Bottom::Skirt;
        L.shoes = hex(0xC0392B);
        L.blush = true;
    } else if (base == '4') {
        L.height = 138;
        L.skin = hex(0xE8B48E);
        L.hair = hex(0x7A3E1D);
        L.hairStyle = Hair::Long;
        L.top = hex(0x16A085);
        L.bottom = hex(0x34495E);
        L.shoes = hex(0x5D4037);
    } else {
        // Taken for any second character other than 1 to 4.
        L.height = 142;
        L.width = 88;
        L.skin = hex(0xF0C09A);
        L.hair = hex(0x3E2A1E);
        L.hairStyle = Hair::Short;
        L.mustache = true;
        L.belly = true;
        L.top = hex(0x6AB04C);
        L.bottom = hex(0xC9A66B);
        L.shoes = hex(0x4A3428);
    }
    // A bare key such as "p1" matches none of the costumes below and keeps the plain body. The
    // tests are separate ifs, not a chain, so a later match can refine an earlier one.
    const std::string c = key.substr(2);
    // The apron goes to body 1 only, while the other bodies get the same colours without it.
    if (c == "joyful")
        L.top = hex(0xE74C3C), L.trim = hex(0xFFD93D), L.hat = Hat::Cap, L.hatColor = hex(0xE74C3C),
        L.collar = true, L.apron = base == '1';
    if (c == "halloween2") L.skeleton = true, L.skin = hex(0xF4F4F0), L.mood = 1;
    if (c == "singer")
        L.top = hex(0x8E44AD), L.trim = hex(0xF1C40F), L.hat = Hat::Cap, L.hatColor = hex(0x222222),
        L.glasses = true, L.prop = Prop::Mic, L.stripes = true;
    if (c == "hipster")
        L.top = hex(0x1ABC9C), L.trim = hex(0xFFFFFF), L.stripes = true, L.hat = Hat::Beanie,
        L.hatColor = hex(0xD35400), L.prop = Prop::Skateboard, L.propColor = hex(0xE74C3C);
    if (c == "clown")
        L.top = hex(0xF1C40F), L.trim = hex(0xE74C3C), L.stripes = true, L.bowtie = true,
        L.hat = Hat::Clown, L.hatColor = hex(0x3498DB), L.bottom = hex(0x9B59B6),
        L.shoes = hex(0xE74C3C);
    if (c == "halloween1")
        L.top = hex(0x1C1C1C), L.trim = hex(0xFFFFFF), L.bowtie = true, L.cape = true,
        L.capeColor = hex(0xB71C1C), L.hat = Hat::TopHat, L.hatColor = hex(0x1C1C1C),
        L.prop = Prop::Wand, L.propColor = hex(0xF5C542);
    if (c == "super")
        L.top = base == '4' ? hex(0x8E44AD) : hex(0x27AE60), L.trim = hex(0xF5C542), L.star = true,
        L.cape = true, L.capeColor = hex(0xD63031), L.hat = Hat::Mask, L.hatColor = hex(0xD63031),
        L.bottom = hex(0x2C3E50);
    if (c == "dictator")
        L.top = hex(0x5D6D3B), L.trim = hex(0xF5C542), L.buttons = true, L.hat = Hat::Military,
        L.hatColor = hex(0x4B5A2E), L.bottom = hex(0x3E4A25), L.shoes = hex(0x1C1C1C), L.mood = 3;
    if (c == "suit")
        L.top = hex(0x2C3E50), L.trim = hex(0xC0392B), L.tie = true, L.collar = true,
        L.bottom = hex(0x22313F), L.shoes = hex(0x111111);
    // Body 3 also passes through here, and the second "halloween" test further down then replaces
    // most of it.
    if (c == "halloween")
        L.hat = Hat::Hood, L.hatColor = hex(0x7B5030), L.top = hex(0x8D6E63),
        L.trim = hex(0x5D4037), L.stripes = true, L.mood = 1;
    // Top and bottom share one colour so that the dress reads as a single garment.
    if (c == "dress")
        L.bottomStyle = Bottom::Dress, L.top = hex(0xAF7AC5), L.bottom = hex(0xAF7AC5),
        L.trim = hex(0xFFFFFF), L.hat = Hat::Bow, L.hatColor = hex(0xF06292);
    // Must stay after the general "halloween" test: it swaps the hood for a crown and switches off
    // the stripes that test has just set.
    if (c == "halloween" && base == '3')
        L.hat = Hat::Crown, L.bottomStyle = Bottom::Dress, L.top = hex(0xF8BBD0),
        L.bottom = hex(0xF48FB1), L.trim = hex(0xFFFFFF), L.prop = Prop::Wand,
        L.propColor = hex(0xF5C542), L.stripes = false;
    if (c == "tennis")
        L.hat = Hat::Headband, L.hatColor = hex(0x27AE60), L.top = hex(0xFFFFFF),
        L.trim = hex(0x27AE60), L.collar = true, L.bottomStyle = Bottom::Skirt,
        L.bottom = hex(0xFFFFFF), L.prop = Prop::Racket, L.propColor = hex(0x27AE60),
        L.hairStyle = Hair::Ponytail;
    // The shoes take the skin colour set by the body branch above, so the feet look bare.
    if (c == "karate")
        L.hat = Hat::Headband, L.hatColor = hex(0xD63031), L.top = hex(0xF7F7F7),
        L.trim = hex(0x222222), L.bottom = hex(0xF7F7F7), L.shoes = L.skin, L.collar = true,
        L.mood = 3, L.hairStyle = Hair::Bun;
    // Flattens the belly that the last body branch switches on.
    if (c == "jeans")
        L.top = hex(0x95A5A6), L.bottom = hex(0x3B5998), L.hat = Hat::Cap,
        L.hatColor = hex(0x2980B9), L.belly = false;
    if (c == "sombrero")
        L.hat = Hat::Sombrero, L.hatColor = hex(0xE9C46A), L.trim = hex(0xE76F51),
        L.top = hex(0x2A9D8F), L.stripes = true, L.prop = Prop::Sausage;
    // Changes the figure as well as the clothes: on the last body, 142 by 88 shrinks to 126 by 76,
    // and moustache and belly go.
    if (c == "jacket")
        L.top = hex(0xC0392B), L.trim = hex(0xF5F5F5), L.collar = true, L.mustache = false,
        L.belly = false, L.hairStyle = Hair::Spiky, L.height = 126, L.width = 76,
        L.bottom = hex(0x3B5998);
    return L;
}

// The lengths of these four tables (7, 8, 16 and 8) are repeated as plain numbers in personLook. A
// colour added here is not used until the matching below() call is raised, and a colour removed
// would let that call read past the end.
const Color kSkins[] = {hex(0xF7D2B0), hex(0xEDB98A), hex(0xD08B5B), hex(0xAE5D29),
                        hex(0x8D4A2A), hex(0x6B3A24), hex(0xF2C6A0)};
const Color kHair[] = {hex(0x2B1B12), hex(0x5A3A22), hex(0xA0522D), hex(0xE0A43A),
                       hex(0x999999), hex(0xE8E8E8), hex(0x1C1C1C), hex(0xB03A2E)};
const Color kCloth[] = {hex(0xE74C3C), hex(0x3498DB), hex(0x2ECC71), hex(0xF1C40F),
                        hex(0x9B59B6), hex(0x1ABC9C), hex(0xE67E22), hex(0xEC407A),
                        hex(0x34495E), hex(0x795548), hex(0x00ACC1), hex(0x7CB342),
                        hex(0xFF7043), hex(0x5C6BC0), hex(0xBDBDBD), hex(0x8D6E63)};
const Color kPants[] = {hex(0x2C3E50), hex(0x3B5998), hex(0x5D4037), hex(0x424242),
                        hex(0xC9A66B), hex(0x6D4C41), hex(0x1B5E20), hex(0x37474F)};

// Archetypes give each kind a silhouette of its own; colours vary by kind.
Look personLook(const std::string& key, int idx, float w, float h) {
    // The seed comes from the key alone, so a person looks the same in every run, whatever order
    // people are built in.
    Rng r(hashName(key) ^ 0x5eedull);
    Look L;
    L.key = key;
    L.width = w;
    L.height = h;
    // Each draw moves the sequence on, so adding, removing or reordering draws changes all values
    // drawn after that point. The fixed archetype values are set later for the same reason: they
    // replace results without shifting the sequence.
    L.skin = kSkins[r.below(7)];
    L.hair = kHair[r.below(8)];
    L.top = kCloth[r.below(16)];
    L.trim = kCloth[r.below(16)];
    L.bottom = kPants[r.below(8)];
    // Shoes use the trouser palette darkened to 70 percent, so they stand out even when both draws
    // pick the same colour.
    L.shoes = shade(kPants[r.below(8)], 0.7f);
    L.hatColor = kCloth[r.below(16)];
    L.propColor = kCloth[r.below(16)];
    L.mood = r.below(4);
    // Relies on 0 to 8 all being valid Hair values.
    L.hairStyle = static_cast<Hair>(r.below(9));
    // Small figures get shorter legs and blush, which makes them look like children.
    if (h < 100) L.legRatio = 0.28f, L.blush = true;
    // Archetypes repeat every 20: en1, en21 and en41 share a silhouette but differ in the colours
    // drawn from their keys.
    switch (idx % 20) {
        // The bonus holders also pass index 0, so this outfit is their starting point; addPeople
        // takes the tie, collar and briefcase off again.
        case 0:
            L.top = hex(0x34495E), L.tie = true, L.collar = true, L.prop = Prop::Briefcase,
            L.propColor = hex(0x6D4C41), L.hairStyle = Hair::Short;
            break;
        case 1:
            L.hairStyle = Hair::Bun, L.hair = hex(0xD5D5D5), L.glasses = true, L.prop = Prop::Cane,
            L.bottomStyle = Bottom::Dress, L.propColor = hex(0x8D6E63);
            break;
        case 2:
            L.hat = Hat::Headband, L.bottomStyle = Bottom::Shorts, L.stripes = true;
            break;
        case 3:
            L.hat = Hat::Cap, L.prop = Prop::Bag, L.collar = true;
            break;
        case 4:
            L.hat = Hat::Cowboy, L.prop = Prop::Camera, L.bottomStyle = Bottom::Shorts,
            L.stripes = true;
            break;
        case 5:
            L.hat = Hat::Chef, L.apron = true, L.top = hex(0xF5F5F5), L.trim = hex(0xFFFFFF);
            break;
        case 6:
            L.hairStyle = Hair::Mohawk, L.hair = hex(0xE91E63), L.top = hex(0x212121), L.mood = 3;
            break;
        case 7:
            L.hairStyle = Hair::Long, L.bottomStyle = Bottom::Skirt, L.prop = Prop::Umbrella;
            break;
        case 8:
            L.prop = Prop::Balloon, L.blush = true;
            break;
        case 9:
            L.beard = true, L.hat = Hat::Beanie, L.glasses = true, L.prop = Prop::Coffee;
            break;
        case 10:
            L.hat = Hat::Beret, L.scarf = true, L.mustache = true;
            break;
        case 11:
            L.prop = Prop::Sign, L.mood = 1;
            break;
        case 12:
            L.hat = Hat::Cap, L.hatColor = hex(0x1565C0), L.top = hex(0x90CAF9), L.prop = Prop::Bag,
            L.propColor = hex(0x8D6E63);
            break;
        case 13:
            L.prop = Prop::IceCream, L.hairStyle = Hair::Pigtails, L.bottomStyle = Bottom::Skirt;
            break;
        case 14:
            L.hairStyle = Hair::Curly, L.prop = Prop::Flowers, L.bottomStyle = Bottom::Dress;
            break;
        case 15:
            L.glasses = true, L.prop = Prop::Book, L.buttons = true;
            break;
        // Hat, top and trim are fixed so this outfit looks alike on everyone who gets it; skin,
        // hair and trousers still vary.
        case 16:
            L.hat = Hat::Helmet, L.hatColor = hex(0xF9A825), L.top = hex(0xFF6F00),
            L.stripes = true, L.trim = hex(0xFFEB3B);
            break;
        case 17:
            L.hairStyle = Hair::Bald, L.mustache = true, L.belly = true, L.prop = Prop::Cane,
            L.glasses = true;
            break;
        case 18:
            L.hairStyle = Hair::Curly, L.prop = Prop::Phone, L.collar = true;
            break;
        case 19:
            L.hat = Hat::TopHat, L.hatColor = hex(0x212121), L.bowtie = true, L.mustache = true;
            break;
    }
    return L;
}

// Bakes one animation per name and act from the same rig and appends them in the order given.
void addFigure(Content& c, const HumanRig& h,
               const std::vector<std::pair<std::string, Act>>& acts) {
    for (auto& [name, act] : acts)
        c.animations.push_back(humanAct(h, name, act));
}

// Used to build only the animations whose names appear in the global list. It scans the whole list
// for each name.
bool listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// For every player key, joins the key with each suffix, so "p1" and "run" give "p1run", and keeps
// the names the global list contains. The pictures come from buildPerson, called once per key, and
// all acts of that character share its rig.
void addCharacters(Content& c) {
    static const std::pair<const char*, Act> kActs[] = {
        {"rider1", Act::Rider1}, {"rider2", Act::Rider2}, {"rider3", Act::Rider3},
        {"run", Act::Run},       {"jump", Act::Jump},     {"land", Act::Land},
        {"crash", Act::Crash},   {"crash2", Act::Crash2}, {"roof", Act::Roof},
        {"tuvo", Act::Tuvo},     {"hang", Act::Hang}};
    for (const std::string& key : g.playernames) {
        HumanRig h = buildPerson(characterLook(key), c.pictures, "characters");
        std::vector<std::pair<std::string, Act>> acts;
        for (auto& [suffix, act] : kActs)
            if (listed(g.zubaninames, key + suffix)) acts.push_back({key + suffix, act});
        addFigure(c, h, acts);
        // These two extra animations are added for the plain first character without checking the
        // list.
        if (key == "p1") {
            addFigure(c, h, {{"zimblerstory", Act::Talk}});
            // The story close-up moves the head alone.
            Rig head;
            // Taken from the finished rig, so the lone head has the same part name and
            // registration point as the full figure. As a root at (0, 0), it turns about the
            // animation's origin.
            const Bone& hb = h.rig.bones()[h.head];
            head.add(hb.part, "", {0, 0}, hb.reg, 0);
            // One full sway of 6 degrees each way in 40 frames, with four small lifts: at frame 5
            // the head is tilted about 4.2 degrees and raised 2 pixels, as y points down. Frame 40
            // would equal frame 0, so the loop closes without a jump.
            c.animations.push_back(head.bake("zimblerstoryhead", 40, [](int f, Rig::Pose& P) {
                float p = 6.2831853f * f / 40;
                P[0].rot = 6 * std::sin(p);
                P[0].off.y = -2 * std::fabs(std::sin(p * 2));
            }));
        }
    }
}

void addPeople(Content& c) {
    for (int i = 1; i <= 59; ++i) {
        const std::string key = "en" + std::to_string(i);
        // Sizes in the global tables are multiplied by 100 to give pixels. count is asked first
        // because at() throws on a missing key; without an entry the person is 90 by 150.
        float w = g.allwid.count(key) ? g.allwid.at(key) * 100 : 90.f;
        float h = g.allhei.count(key) ? g.allhei.at(key) * 100 : 150.f;
        Look L = personLook(key, i, w, h);
        // These fixed people are adjusted after personLook, so whatever is not named here stays
        // from the archetype. en36 uses archetype 16 and swaps its helmet for a cap.
        if (key == "en36")
            L.hat = Hat::Cap, L.top = hex(0xC62828), L.trim = hex(0xFFFFFF), L.stripes = true,
            L.belly = true, L.prop = Prop::Whistle, L.mood = 1;
        // Archetype 17 still gives en37 the bald head, moustache, glasses and cane under the
        // crown.
        if (key == "en37")
            L.top = hex(0xF5C542), L.trim = hex(0xFFFFFF), L.star = true, L.hat = Hat::Crown,
            L.mood = 1;
        // Archetype 9 supplies beard and glasses; the helmet replaces its beanie and the
        // skateboard its coffee.
        if (key == "en29")
            L.hat = Hat::Helmet, L.hatColor = hex(0xE53935), L.prop = Prop::Skateboard, L.mood = 1;
        if (key == "en35") L.hat = Hat::Headband, L.mood = 3, L.bottomStyle = Bottom::Shorts;
        // Keeps the bow tie and moustache of archetype 19, but not its top hat.
        if (key == "en59")
            L.hat = Hat::Helmet, L.hatColor = hex(0x1565C0), L.top = hex(0x1565C0),
            L.trim = hex(0xFFFFFF), L.stripes = true, L.mood = 3;
        // Also archetype 9, so this cook has a beard and glasses too.
        if (key == "en9") L.hat = Hat::Chef, L.apron = true, L.prop = Prop::Sausage;
        HumanRig r = buildPerson(L, c.pictures, "people");
        std::vector<std::pair<std::string, Act>> acts;
        // The first pair spells out its type so that the loop can deduce the list's element type;
        // the others then need only braces. For "en5" the names tried are en5, en5hit and
        // en5hitcar.
        for (auto& [suffix, act] : {std::pair<std::string, Act>{"", Act::Walk},
                                    {"hit", Act::Hit},
                                    {"hitcar", Act::HitCar}})
            if (listed(g.zubaninames, key + suffix)) acts.push_back({key + suffix, act});
        addFigure(c, r, acts);
    }

    // Police looks are written out by hand, not drawn from a seed, and their animations are added
    // without checking the list.
    Look cop;
    cop.key = "cop";
    cop.height = 150, cop.width = 86;
    cop.top = hex(0x1F4E9C), cop.trim = hex(0xF5C542), cop.bottom = hex(0x16325C),
    cop.hat = Hat::Police, cop.hatColor = hex(0x16325C), cop.buttons = true, cop.collar = true,
    cop.prop = Prop::Baton, cop.mood = 3;
    cop.skin = hex(0xEDB98A);
    addFigure(c, buildPerson(cop, c.pictures, "people"),
              {{"coprun", Act::Run}, {"copstand", Act::Stand}, {"copstory", Act::Talk}});
    // Copied after the first officer is complete, so uniform, hat and badge colours carry over;
    // only build, face, prop and skin change.
    Look cop2 = cop;
    cop2.key = "cop2";
    // Falls back to 98 by 122, shorter and wider than the first officer.
    cop2.width = g.allwid.count("cop2") ? g.allwid.at("cop2") * 100 : 98;
    cop2.height = g.allhei.count("cop2") ? g.allhei.at("cop2") * 100 : 122;
    cop2.belly = true, cop2.mustache = true, cop2.hairStyle = Hair::Bald, cop2.prop = Prop::Coffee,
    cop2.skin = hex(0xD08B5B);
    addFigure(c, buildPerson(cop2, c.pictures, "people"),
              {{"cop2", Act::Walk},
               {"cop2hit", Act::Hit},
               {"cop2hitcar", Act::HitCar},
               {"cop2bounce", Act::Bounce}});

    struct Holder {
        const char* key;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*dress)(Look&);
    };
    static const Holder kHolders[] = {
        {"bonus1",
         [](Look& L) {
             L.hat = Hat::Hood, L.hatColor = hex(0x6A1B9A), L.top = hex(0x7B1FA2),
             L.prop = Prop::Portal, L.propColor = hex(0xB388FF), L.bottomStyle = Bottom::Dress,
             L.bottom = hex(0x6A1B9A);
         }},
        {"bonus3",
         [](Look& L) {
             L.prop = Prop::Balloon, L.propColor = hex(0x29B6F6), L.hat = Hat::Cap,
             L.hatColor = hex(0x29B6F6), L.top = hex(0xFFEE58);
         }},
        {"bonus6",
         [](Look& L) {
             L.prop = Prop::Net, L.propColor = hex(0xF06292), L.hairStyle = Hair::Bun,
             L.hair = hex(0xB03A2E), L.top = hex(0xF8BBD0), L.bottomStyle = Bottom::Dress,
             L.bottom = hex(0xEC407A), L.glasses = true;
         }},
        {"bonus7",
         [](Look& L) {
             L.prop = Prop::Pencil, L.propColor = hex(0xFDD835), L.hat = Hat::Beret,
             L.hatColor = hex(0xD32F2F), L.scarf = true, L.trim = hex(0x00ACC1),
             L.top = hex(0x455A64);
         }},
        {"bonus8",
         [](Look& L) {
             L.prop = Prop::Book, L.propColor = hex(0x8E24AA), L.hairStyle = Hair::Bald,
             L.glasses = true, L.tie = true, L.collar = true, L.top = hex(0x5D4037),
             L.trim = hex(0xF9A825), L.mustache = true, L.mood = 3;
         }},
        {"bonus9",
         [](Look& L) {
             L.prop = Prop::Sausage, L.hat = Hat::Chef, L.apron = true, L.top = hex(0xE53935),
             L.trim = hex(0xFFFFFF), L.belly = true;
         }},
    };
    // Each holder starts as a seeded person of archetype 0, is stripped of its office items,
    // dressed, and then built like a passer-by. What dress leaves alone stays: bonus3 keeps the
    // short hair and the drawn trousers.
    for (const Holder& hd : kHolders) {
        const std::string key = hd.key;
        Look L = personLook(key, 0, g.allwid.count(key) ? g.allwid.at(key) * 100 : 80,
                            g.allhei.count(key) ? g.allhei.at(key) * 100 : 150);
        // Has to come before dress, because bonus8 puts the tie and collar back on.
        L.tie = L.collar = false, L.prop = Prop::None;
        hd.dress(L);
        // Only moods 1 and 3 remain: a drawn 0 or 2 becomes 1, while a 3, whether drawn or set by
        // dress, is kept.
        L.mood = L.mood == 3 ? 3 : 1;
        HumanRig r = buildPerson(L, c.pictures, "people");
        std::vector<std::pair<std::string, Act>> acts;
        for (auto& [suffix, act] : {std::pair<std::string, Act>{"", Act::Walk},
                                    {"hit", Act::Hit},
                                    {"hitcar", Act::HitCar}})
            if (listed(g.zubaninames, key + suffix)) acts.push_back({key + suffix, act});
        addFigure(c, r, acts);
    }

    // The witch rides her broom side-saddle.
    Look w;
    w.key = "witch";
    w.height = 110, w.width = 70;
    w.skin = hex(0x9CCC65), w.hair = hex(0x4A148C), w.hairStyle = Hair::Long, w.top = hex(0x311B92),
    w.bottom = hex(0x311B92), w.bottomStyle = Bottom::Dress, w.hat = Hat::Witch,
    w.hatColor = hex(0x1A1A2E), w.mood = 1, w.shoes = hex(0x1A1A1A);
    HumanRig wr = buildPerson(w, c.pictures, "people");
    // Broom picture size in pixels. The drawing and the bone's registration point both derive from
    // these two values, so a resize keeps them in step.
    const float bw = 160, bh = 34;
    // The callback copies bw and bh, so it does not depend on locals that end with this function.
    // The stick runs from x = 40 to 156, leaving 4 pixels free at the right edge.
    c.pictures.add({"witch_broom", "people", int(bw), int(bh), {0, 1}, {}, false, [=](Canvas& cv) {
                        // Bristles trail behind (left): she flies to the right.
                        blob(cv, Path().roundRect(bw * 0.25f, bh / 2 - 3, bw * 0.75f - 4, 6, 3),
                             hex(0x8D5524));
                        // The bristles fan out from x = 44.8, a little past the stick's left end
                        // at 40, so the two overlap without a gap. The point at x = 10 cuts a
                        // notch into the tail.
                        blob(cv,
                             Path().polygon({{bw * 0.28f, bh / 2 - 5},
                                             {4, 4},
                                             {10, bh / 2},
                                             {4, bh - 4},
                                             {bw * 0.28f, bh / 2 + 5}}),
                             hex(0xE8C26A));
                    }});
    // Position 0 moves all body parts up one, so the broom is drawn behind her. It hangs from the
    // torso, which the rig must already contain, 4 pixels below the torso's origin, and is held at
    // (72, 17) in its picture. It is added before humanAct receives the rig, so that the animation
    // can include it.
    wr.rig.addAtZ("witch_broom", "witch_torso", {0, 4}, {bw * 0.45f, bh / 2}, 0);
    c.animations.push_back(humanAct(wr, "witch", Act::Rider1));
}

}  // namespace cg
