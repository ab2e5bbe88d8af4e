#pragma once
// Fixed numbers stored in g: background ids (g.bgnow, g.bgstart), shop categories and rows
// (g.itempaid, g.chosencharacter, g.chosenbackground, g.selecteditem) and achievement slots
// (g.achievements). The fields stay plain ints; these only name the numbers. docs/glossary.md
// has one line on each.

// --- Background ids ---
// Earth sceneries first, in the order of their shop rows (row kShopRowFirstScenery is 1).
constexpr int kBgStreet = 1;  // the neighbourhood
constexpr int kBgPark = 2;
constexpr int kBgDesert = 3;
constexpr int kBgFair = 4;
constexpr int kBgWhiteWall = 5;
constexpr int kBgEarthMax = 10;  // every id up to this one counts as earth; 6..10 are unused
// The special worlds, entered from earth and left back to g.bgstart.
constexpr int kBgVoid = 11;
constexpr int kBgSpace = 12;
constexpr int kBgPaper = 13;  // the spelling world
constexpr int kBgDrawing = 14;  // the pencils
constexpr int kBgButterflies = 15;

// --- Shop categories (index into g.itemcategorycount; 0 is an empty placeholder) ---
constexpr int kShopHelpers = 1;
constexpr int kShopCharacters = 2;
constexpr int kShopSceneries = 3;

// --- Shop rows ---
constexpr int kShopRowCoach = 0;
constexpr int kShopRowVolmy = 1;
constexpr int kShopRowKlunko = 2;
constexpr int kShopRowPrincipal = 3;
constexpr int kShopRowSoap = 4;
constexpr int kShopRowTuvo = 5;
constexpr int kShopRowOomba = 6;
constexpr int kShopRowDuck = 7;
constexpr int kShopRowCart = 8;
constexpr int kShopRowGrom = 9;
constexpr int kShopRowFedly = 10;
constexpr int kShopRowPindo = 11;
constexpr int kShopRowTrampoline = 12;
constexpr int kShopRowBitz = 13;
constexpr int kShopRowBurger = 14;
constexpr int kShopRowVexor = 15;
constexpr int kShopRowFirstCharacter = 16;  // the base character, owned from the start
constexpr int kShopRowFirstScenery = 42;    // the neighbourhood, owned from the start

// --- Achievement slots (slot 0 unused), named after their title keys ---
constexpr int kAchievementGymClassHero = 1;     // unlock the coach
constexpr int kAchievementHeadHunter = 2;       // 20 heads in one hop chain
constexpr int kAchievementDoubleUp = 3;         // reach the 2x multiplier
constexpr int kAchievementBackToSchool = 4;     // unlock the principal
constexpr int kAchievementOverachiever = 5;     // score 25000
constexpr int kAchievementDuckSeason = 6;       // 7 ducks in a row
constexpr int kAchievementChopperDodger = 7;    // avoid the helicopter 3 times
constexpr int kAchievementLifeSaver = 8;        // unlock the trampoline
constexpr int kAchievementGalaxyDefender = 9;   // clear the alien stage
constexpr int kAchievementSoldOut = 10;         // own every shop row
constexpr int kAchievementLast = kAchievementSoldOut;
