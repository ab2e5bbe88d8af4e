#pragma once
// Figures built from parts: a Look describes one kind of person (or the runner in a
// costume); buildPerson draws its part pictures and returns the rig that moves them.
#include <string>

#include "tools/contentgen/picture.hpp"
#include "tools/contentgen/rig.hpp"

namespace cg {

enum class Species { Human, Cat, Fish };
enum class Hair { Bald, Short, Long, Bun, Spiky, Curly, Ponytail, Mohawk, Pigtails };
enum class Hat {
    None,
    Cap,
    TopHat,
    Beanie,
    Police,
    Sombrero,
    Crown,
    Witch,
    Chef,
    Helmet,
    Cowboy,
    Headband,
    Bow,
    Beret,
    Military,
    Hood,
    Clown,
    Mask
};
enum class Bottom { Pants, Shorts, Skirt, Dress };
enum class Prop {
    None,
    Bag,
    Phone,
    Cane,
    Umbrella,
    Balloon,
    Coffee,
    Briefcase,
    Sign,
    Pencil,
    Net,
    Mic,
    Racket,
    Flowers,
    Book,
    Leash,
    Wand,
    Baton,
    Sausage,
    Skateboard,
    Broom,
    Portal,
    Camera,
    Whistle,
    IceCream
};

struct Look {
    std::string key;         ///< picture prefix: pictures are key + "_" + part
    float height = 150;      ///< 1x pixels, feet to crown
    float width = 80;        ///< 1x pixels, overall
    float legRatio = 0.34f;  ///< leg length / height
    Species species = Species::Human;
    Color skin = hex(0xF2C6A0), hair = hex(0x5A3A22), top = hex(0x3C8DDE), trim = hex(0xFFFFFF),
          bottom = hex(0x34495E), shoes = hex(0x4A3428), hatColor = hex(0xD94040);
    Hair hairStyle = Hair::Short;
    Hat hat = Hat::None;
    Bottom bottomStyle = Bottom::Pants;
    Prop prop = Prop::None;
    Color propColor = hex(0xE0B040);
    bool glasses = false, beard = false, mustache = false, belly = false, cape = false, tie = false,
         stripes = false, bowtie = false, skeleton = false, star = false, buttons = false,
         collar = false, blush = false, whiskers = false, apron = false, scarf = false;
    Color capeColor = hex(0xC0392B);
    int mood = 0;  ///< 0 smile, 1 grin, 2 neutral, 3 grumpy
};

struct HumanRig {
    Rig rig;
    int torso = -1, head = -1, armF = -1, armB = -1, thighF = -1, thighB = -1, shinF = -1,
        shinB = -1;
    int skirt = -1, cape = -1, tail = -1, prop = -1;
    float height = 0, legLen = 0, torsoH = 0, torsoW = 0, armL = 0;
};

/// Draws the look's part pictures into the catalog (atlas group `atlas`) and gives its rig.
/// Feet stand at the animation origin; the figure faces right (a three-quarter view).
HumanRig buildPerson(const Look& look, Catalog& cat, const std::string& atlas);

}  // namespace cg
