// Shop rows, character keys, achievement texts and the characters' voice lines.
#include <array>

#include "state/g.hpp"
#include "state/g_ids.hpp"

namespace {

// The rows are filled by position, not by field name, so a field moved or inserted here means
// changing all 46 rows alike.
struct ShopRow {
    const char* name;         // localisation key
    const char* pic;          // icon picture key
    // Zero for the first character and the first scenery, rows 16 and 42. Within each category the
    // price rises with the row number.
    int price;                // coins
    // Both offsets are copied together into itempos, x first.
    float x, y;               // icon offset inside its box, world units
    const char* description;  // localisation key
    // Read only by the playernames loop, which covers just the character rows. The key is also the
    // prefix of the act animations, as in "p1joyful" + "run", so it must match one of the
    // character keys in the name lists exactly.
    const char* character;    // playernames key for rows 16..41, else empty
};

// Rows 0..15 helpers, 16..41 characters, 42..45 sceneries.
// constexpr: g is built during static initialisation, possibly before other globals.
constexpr std::array<ShopRow, 46> kShopRows{{
    {"$coach", "itemcoach", 100, 0.095f, -0.021f, "$gives_4_coins", ""},                  // 0
    {"$volmy", "itemvolmy", 300, 0.023f, 0.01f, "$gives_8_coins", ""},                    // 1
    {"$klunko", "itemklunko", 500, 0.f, 0.f, "$laser_guided_jumps", ""},                  // 2
    {"$principal_tarsk", "itemprincipal", 800, 0.011f, 0.051f, "$school_mini-game", ""},  // 3
    {"$soap", "itemsoap", 1000, 0.015f, 0.06f, "$coin_bubbles", ""},                      // 4
    {"$tuvo", "itemtuvo", 1500, 0.015f, -0.007f, "$float_and_swoop", ""},                 // 5
    {"$miss_oomba", "itemoomba", 2000, 0.135f, 0.035f, "$butterfly_mini-game", ""},       // 6
    {"$duck", "itemduck", 2500, -0.023f, 0.078f, "$multiple_jumps", ""},                  // 7
    {"$hot_dog_cart", "itemcart", 3000, -0.039f, 0.038f, "$refill_sprint_bar", ""},       // 8
    {"$grom", "itemgrom", 4000, -0.039f, 0.034f, "$tramples_everyone", ""},               // 9
    {"$fedly", "itemfedly", 5000, 0.f, -0.011f, "$drawing_class_mini-game", ""},          // 10
    {"$pindo", "itempindo", 6000, -0.022f, 0.052f, "$gives_50_coins", ""},                // 11
    {"$trampoline", "itemtrampoline", 8000, 0.05f, -0.02f, "$prevents_a_crash", ""},      // 12
    {"$bitz", "itembitz", 10000, 0.f, 0.05f, "$alien_abduction_mini-game", ""},           // 13
    {"$burger", "itemburger", 12000, 0.f, 0.f, "$refills_energy_faster", ""},             // 14
    {"$vexor", "itemvexor", 15000, 0.034f, -0.017f, "$void_mini-game", ""},               // 15
    {"$zimbler", "itemzimbler", 0, 0.f, -0.05f, "$mischievous_blue_cat", "p1"},           // 16
    {"$joyful_zimbler", "itemzimblerjoyful", 10000, -0.022f, -0.029f, "$employee_of_the_month",
     "p1joyful"},  // 17
    {"$skeleton_zimbler", "itemzimblerhalloween2", 11000, 0.006f, -0.045f, "$bad_to_the_bone",
     "p1halloween2"},  // 18
    {"$r&b_zimbler", "itemzimblersinger", 12000, -0.011f, 0.039f, "$hip-hop_harmonizer",
     "p1singer"},  // 19
    {"$skater_zimbler", "itemzimblerhipster", 13000, 0.033f, -0.019f, "$definitely_not_a_poser",
     "p1hipster"},  // 20
    {"$clown_zimbler", "itemzimblerclown", 14000, -0.014f, 0.f, "$lovable_goofball",
     "p1clown"},  // 21
    {"$halloween_zimbler", "itemzimblerhalloween1", 15000, 0.062f, 0.029f, "$its_showtime",
     "p1halloween1"},                                                                         // 22
    {"$beamshield", "itemzimblersuper", 16000, 0.f, -0.058f, "$fake_super_hero", "p1super"},  // 23
    {"$flindo", "itemflindo", 17000, -0.009f, -0.058f, "$adopted_pet_brother", "p2"},         // 24
    {"$joyful_flindo", "itemflindojoyful", 18000, 0.f, -0.01f, "$employee_of_the_month",
     "p2joyful"},  // 25
    {"$dictator_flindo", "itemflindodictator", 19000, -0.015f, 0.101f, "$the_safe_choice",
     "p2dictator"},  // 26
    {"$fancy_flindo", "itemflindosuit", 20000, 0.014f, -0.029f, "$the_snazziest_fish_on_two_legs",
     "p2suit"},  // 27
    {"$wereflindo", "itemflindohalloween", 21000, -0.019f, 0.01f, "$hairy_goldfish",
     "p2halloween"},  // 28
    {"$clown_flindo", "itemflindoclown", 22000, -0.041f, 0.041f, "$lovable_goofball",
     "p2clown"},                                                                          // 29
    {"$veldo", "itemveldo", 23000, 0.113f, 0.031f, "$smart_little_sister", "p3"},         // 30
    {"$fancy_veldo", "itemveldodress", 24000, 0.1f, 0.019f, "$party_animal", "p3dress"},  // 31
    {"$princess_veldo", "itemveldohalloween", 25000, -0.104f, 0.076f, "$her_royal_majesty",
     "p3halloween"},                                                         // 32
    {"$vossan", "itemmom", 26000, 0.036f, -0.015f, "$dedicated_mom", "p4"},  // 33
    {"$tennis_pro_vossan", "itemmomtennis", 27000, -0.038f, 0.028f, "$super_competitive_mom",
     "p4tennis"},                                                                             // 34
    {"$karate_vossan", "itemmomkarate", 28000, 0.f, -0.014f, "$be_the_warrior", "p4karate"},  // 35
    {"$super_vossan", "itemmomsuper", 29000, -0.019f, 0.057f, "$the_superest_mom_in_the_world",
     "p4super"},                                                              // 36
    {"$morvick", "itemdad", 30000, -0.033f, 0.013f, "$dimwitted_dad", "p5"},  // 37
    {"$young_morvick", "itemdadjeans", 31000, 0.081f, 0.032f, "$sleep-deprived_dad",
     "p5jeans"},                                                                        // 38
    {"$fancy_morvick", "itemdadsuit", 32000, 0.f, 0.09f, "$cleans_up_well", "p5suit"},  // 39
    {"$pranked_morvick", "itemdadsombrero", 33000, -0.019f, 0.128f,
     "$will_do_anything_for_a_sausage", "p5sombrero"},  // 40
    {"$kid_morvick", "itemdadjacket", 34000, 0.061f, 0.043f, "$young_and_hungry",
     "p5jacket"},                                                                    // 41
    {"$neighborhood", "itemneighborhood", 0, 0.f, -0.033f, "$home_sweet_home", ""},  // 42
    {"$park", "itempark", 50000, 0.f, -0.085f, "$the_great_outdoors", ""},           // 43
    {"$desert", "itemdesert", 60000, 0.f, 0.024f, "$the_middle_of_nowhere", ""},     // 44
    {"$theme_park", "itemfair", 70000, 0.046f, 0.102f, "$all_fun_and_games", ""},    // 45
}};

// Indexed by category number; index 0 is unused by the rows and counts none. The others give the
// lengths of consecutive blocks in kShopRows, so a category's rows must stay together and in this
// order.
constexpr int kCategoryCounts[] = {0, 16, 26, 4};
// Here 16 + 26 + 4 = 46. size() is the declared length, not a count of the rows written: when a
// row is removed, lower the 46 as well, because the missing tail would be filled with null
// pointers that cannot become strings.
static_assert(kCategoryCounts[1] + kCategoryCounts[2] + kCategoryCounts[3] == kShopRows.size());
// The helpers start at row 0, so their count is also the number of the first character row. A
// helper added without moving kShopRowFirstCharacter stops the build here.
static_assert(kCategoryCounts[kShopHelpers] == kShopRowFirstCharacter);
// Likewise 16 + 26 = 42 must be the first scenery row. Without these checks a shifted boundary
// would put scenery rows into playernames or drop characters from it.
static_assert(kShopRowFirstCharacter + kCategoryCounts[kShopCharacters] == kShopRowFirstScenery);

// Title and message share one entry so that they cannot drift apart in the table; they are split
// into two parallel lists when loaded.
struct AchievementText {
    const char* title;
    const char* message;
};

// Entry 0 is an empty placeholder; entry n belongs to achievement slot n.
constexpr AchievementText kAchievements[] = {
    {"", ""},
    {"$gym_class_hero", "$unlock_the_coach"},
    {"$head_hunter", "$run_on_top_of_20_heads"},
    {"$double_up", "$get_2x_multiplier"},
    {"$back_to_school", "$unlock_principal_tarsk"},
    {"$overachiever", "$score_25000"},
    {"$duck_season", "$jump_on_7_ducks_in_a_row"},
    {"$chopper_dodger", "$avoid_the_helicopter_3_times"},
    {"$life_saver", "$unlock_the_trampoline"},
    {"$galaxy_defender", "$clear_bitzs_alien_stage"},
    {"$sold_out", "$purchase_all_shop_items"},
};

// Voice lines per character number 1..5: happy count K and lose count L.
constexpr int kHappyLines[] = {6, 5, 5, 1, 2};
// Both tables are indexed by character number minus one. The 26 for number 1 yields "zvo1lose1" to
// "zvo1lose26", and all of these are in the sound key list. Raising a count needs the new key
// added there too.
constexpr int kLoseLines[] = {26, 8, 6, 3, 4};

/// "zvo" + number + word + 1..count, without gaps.
std::vector<std::string> voiceLines(int number, const char* word, int count) {
    // For example number 4, "happy" and count 1 give just "zvo4happy1". A count of 0 gives an
    // empty list.
    std::vector<std::string> out;
    // The count must not be negative: it is converted to an unsigned size here and would become
    // huge.
    out.reserve(count);
    for (int k = 1; k <= count; ++k)
        out.push_back("zvo" + std::to_string(number) + word + std::to_string(k));
    return out;
}

}  // namespace

// The item, achievement and playernames lists are appended to, so they must be empty on entry.
// Anything already in them would shift the entries and break the match between index and shop row.
// The category counts and voice lists are replaced instead.
void StateRecord::fillShopTables() {
    itemcategorycount.assign(std::begin(kCategoryCounts), std::end(kCategoryCounts));
    // One push per list and row keeps the five lists parallel: index 3 is "$principal_tarsk" in
    // itemname, 800 in itemprice and {0.011, 0.051} in itempos.
    for (const ShopRow& row : kShopRows) {
        itemname.push_back(row.name);
        itempic.push_back(row.pic);
        itemprice.push_back(row.price);
        itempos.push_back({row.x, row.y});
        itemdescription.push_back(row.description);
    }

    // The placeholder is copied too, which keeps list index and achievement number equal: index 4
    // is "$back_to_school". Dropping it would move every achievement down by one.
    for (const AchievementText& a : kAchievements) {
        achievementtitle.push_back(a.title);
        achievementmessage.push_back(a.message);
    }

    // Entry i is the character of shop row 16 + i, so the two stay in step.
    for (int row = kShopRowFirstCharacter; row < kShopRowFirstScenery; ++row)
        playernames.push_back(kShopRows[row].character);

    // Pointers to this record's own members, so that a loop can fill them by number. The order
    // matters: position n - 1 must point to the list of character n.
    StringList* happy[] = {&VOhappy1, &VOhappy2, &VOhappy3, &VOhappy4, &VOhappy5};
    StringList* lose[] = {&VOlose1, &VOlose2, &VOlose3, &VOlose4, &VOlose5};
    // The number chooses the target list, the count and the name together, so n = 5 puts
    // "zvo5happy1" and "zvo5happy2" into VOhappy5.
    for (int n = 1; n <= 5; ++n)
        *happy[n - 1] = voiceLines(n, "happy", kHappyLines[n - 1]);
    // Same scheme: n = 2 fills VOlose2 with "zvo2lose1" to "zvo2lose8".
    for (int n = 1; n <= 5; ++n)
        *lose[n - 1] = voiceLines(n, "lose", kLoseLines[n - 1]);
    // Left empty here. The "zvobounce" sound keys jump from 8 to 12 and have further gaps, so
    // voiceLines, which counts without gaps, could not produce them.
    VObounce.clear();
}
