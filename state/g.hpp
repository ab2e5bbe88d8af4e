#pragma once
// The process-wide state record `g`: every subsystem reads and writes its fields in place.
// Fields are grouped by concern, in the groups docs/glossary.md follows; a new field goes into
// its group, and existing fields are not reordered: the constructor and reset() build them in
// declaration order, and the constructor then fills the content tables (shop, costumes,
// achievements, voice lines, world lists, framework name lists). The fixed numbers kept in the
// fields (background ids, shop rows, achievement slots) are named in state/g_ids.hpp.
// Only header-only engine/core types are used, so the record links without engine code.
// `g` is built during static initialisation: other static initialisers must not read it.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
class Transform;
class AudioSource;
class AudioClip;
class SpriteCollection;
class ClipLibrary;
class ToolkitCamera;
class Template;
}  // namespace engine

class music;
class player;
class enemy;
class flyingenemy;
class coin;
class storypeople;
class bonus5run;
class voidportal;
struct ZubaniData;

class StateRecord {
public:
    using StringList = std::vector<std::string>;
    template <class T>
    using RefList = std::vector<engine::Ref<T>>;

    /// Fresh record: scalar defaults, then every collection in field order, content tables filled.
    StateRecord();

    /// Puts the global `g` back to a freshly constructed record (tests and tools only).
    static void reset();

    // --- Device, screen and framework settings ---
    bool usecheats = false;
    bool landscapemode = false;
    bool usepreloader = false;
    bool WebGL = false;
    bool isphone = true;
    int targetFPS = 60;
    float screenwid = 0, screenhei = 0;
    float hscreenwid = 0, hscreenhei = 0;
    engine::Rect screen{};
    float screenoffset = 0;
    bool cameracenter = false;
    std::string resourcesdir = "";
    int orderinlayermin = 1;
    int orderinlayermax = 95000;
    engine::Ref<engine::ToolkitCamera> camera, GUIcam;
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> m;
    engine::Ref<engine::Transform>
        stats;  ///< never assigned: the pause screen is made at top level
    engine::Ref<engine::GameObject> pausescreen;
    engine::Ref<engine::GameObject> lastpopmessage;

    // --- Pause, input and scene flow ---
    int paused = 0;                ///< 0 running, 1 paused
    float mousex = 0, mousey = 0;  ///< world units; NaN while nothing touches
    bool mouseclick = false;
    bool mouseclickwaiting = false;
    int mousepress = 0;  ///< frames the press has been held
    int nopress = 0;
    std::string scene2load = "";
    bool loadingscene = false;
    std::optional<std::string> lastscene;
    bool skipTitle = false;
    bool gamestart = false;
    int shakescreen = 0;  ///< frames of shake left
    bool udainstructions = false;
    bool udainterstitialAd = false;

    // --- Sound, voice and ads ---
    bool mute = false;
    std::string buttonsfx = "zclick";
    std::string bgmusicname = "";
    engine::Ref<music> bgmusic;
    int playingzloop = 0;
    engine::Ref<engine::AudioSource> sfx;
    engine::Ref<engine::AudioSource> playerVO;
    bool noAds = false, adplaying = false;
    bool adfail = false;
    float delayAd = 60.0f;  ///< seconds
    float nextAd = 0.0f;    ///< real time in seconds since the app started

    // --- Framework registries ---
    std::map<int, std::map<std::string, float>> zubfloating;  ///< by object instance id
    std::map<int, std::map<std::string, float>> zubjiggle;    ///< by object instance id
    RefList<engine::GameObject> notifications;                ///< oldest first
    StringList fixdevices;                                    ///< 8 rows
    StringList sfxnames;                                      ///< 156 rows
    std::map<std::string, std::shared_ptr<engine::AudioClip>> zubsfx;
    StringList zubaninames;       ///< 513 rows
    StringList nonloopingzubani;  ///< 147 rows
    std::map<std::string, std::shared_ptr<const ZubaniData>> zubani;
    std::map<std::string, int> zubanidepth;
    StringList sortinglayernames;  ///< 14 rows, back to front
    std::map<std::string, int> sortingorders;
    std::map<std::string, std::shared_ptr<engine::Template>> prefabs;
    std::map<std::string, std::shared_ptr<engine::ClipLibrary>> zubclips;
    std::map<std::string, engine::Vec2> zubclipspivot;
    std::map<std::string, std::string> zubpic;  ///< picture name to atlas name
    std::map<std::string, std::shared_ptr<engine::SpriteCollection>> allatlas;
    std::map<std::string, std::any> randomlisting;  ///< shuffle bags; each holds a std::vector<T>
    std::map<engine::Ref<engine::GameObject>, bool> buttonstatus1, buttonstatus2, buttonstatus3,
        buttonstatus4, buttonstatus5;

    // --- Progress (saved and loaded) ---
    int highscore = 0;
    int coins = 0;
    int notbeginner = 0;
    std::vector<int> itempaid;  ///< 46 rows, 1 = owned; rows 16 and 42 owned from the start
    int chosencharacter = 0;    ///< shop row 16..41
    int chosenbackground = 0;   ///< shop row 42..45
    std::vector<int> achievements =
        std::vector<int>(11, 0);  ///< slot n for achievement n; slot 0 unused
    int udaunlock = 0;
    int udatutorial = 0;

    // --- Shop state ---
    int selecteditem = 0;
    int shopcategory = 0;
    int menuscrollingcount = 0;
    int newbuy = 0;
    std::optional<std::string> newbonus;
    StringList bonustype;
    bool adatrampoline = false, adaburger = false, adacoach = false, adavolmy = false,
         adapindo = false, adaduck = false, adasoap = false, adacart = false;

    // --- Run state and counters ---
    int endgame = 0;
    int score = 0;
    int pts = 0;
    int got = 0;
    int multiplier = 0;
    float prevmultiplier = 0, nextmultiplier = 0, multiplierspacing = 0;
    float energy1 = 0, energy1max = 0, energyless = 0, energyadd = 0;
    int jumpcount = 0;
    int headcount = 0;
    int afterflying = 0;  ///< frames
    int flyd = 0;         ///< frames
    int trampoline = 0;
    bool uphigh = false;
    bool stopfollow = false;
    float timeska = 0;
    float xnow = 0;
    int diff = 0;  ///< percent
    int bgnow = 0, bgstart = 0;
    float yland = 0;
    float ylandnormal = 0, ylandspace = 0;
    float landingspot = 0;
    float pencily = 0;
    std::optional<std::string> playername;
    StringList VOhappy, VOlose;
    bool udainvaders = false;
    int enemycount = 0;
    int voidenemycount = 0;
    int spaceenemycount = 0;
    int housecount = 0;
    int thingcount = 0;
    int wordcount = 0;
    int duckcount = 0;
    int avoidcount = 0;
    int spaceclearbonus = 0;
    int nobutterflysfx = 0;  ///< frames
    bool pflip = false;
    std::optional<std::string> theword;
    int bgslicestreetindex = 0, bgslicefenceindex = 0, bgslicevoidindex = 0,
        bgsliceparkpathindex = 0, bgsliceparkgrass1index = 0, bgsliceparkgrass2index = 0,
        bgsliceparktrees1index = 0, bgsliceparktrees2index = 0, bgslicedesertroadindex = 0,
        bgslicedesertland1index = 0, bgslicedesertland2index = 0, bgslicedeserthillsindex = 0,
        bgslicewhitewallindex = 0, bgslicefair1index = 0, bgslicefair2index = 0,
        bgslicespaceindex = 0, bgslicedrawingindex = 0;
    float camxmin = 0, camxmax = 0;
    int gromroarframes = 0, tuvotime = 0, klunkotime = 0;  ///< frames
    int inv = 0, level = 0, enddelay = 0, invhitdelay = 0, nonlineupcount = 0;
    float xspeed = 0, yspeed = 0;
    engine::Vec3 coinpos{0.f};

    // --- Spawn schedule (run distances in world x, counts in people) ---
    float nextperson = 0;
    float closerange = 0;
    float bouncerange = 0;
    int nextline = 0, linetotal = 0, firstlinecount = 0;
    int nextmovingenemy = 0, movingenemyspacing = 0;
    int nextbigcoin = 0, bigcoinspacing = 0;
    float nextbonus = 0, bonusspacing = 0;
    float nextduck = 0;
    int duckspacing = 0;
    float nextcart = 0, cartspacing = 0;
    int cartskipcount = 0;
    float nextcoach = 0, coachspacing = 0;
    float nextvolmy = 0, volmyspacing = 0;
    float nexthelicopter = 0, helicopterspacing = 0, helicopterspacingmin = 0;
    float nexttrap = 0, trapspacing = 0, trapspacingmin = 0;
    float nextplane = 0;

    // --- Live objects of the run ---
    engine::Ref<player> p;
    // Members leave these lists in their destroy hooks with std::erase(list, Ref(this)), which
    // compares handles: inside the hook the object's own refs already read null.
    RefList<enemy> en;  ///< in order of creation
    RefList<flyingenemy> enfly;
    RefList<engine::GameObject> misc;
    RefList<coin> allcoins;
    RefList<storypeople> stp;
    engine::Ref<enemy> lastperson;
    engine::Ref<enemy> targeted;
    engine::Ref<bonus5run> grom;
    engine::Ref<voidportal> portal;
    std::vector<engine::Vec2> direction;
    engine::Ref<engine::GameObject> lasthouse;
    std::vector<engine::Vec2> taplist;

    // --- Content tables: shop, costumes, achievements, voice lines ---
    std::vector<int> itemcategorycount;  ///< 0, 16, 26, 4
    StringList itemname;
    StringList itempic;
    std::vector<int> itemprice;         ///< coins
    std::vector<engine::Vec2> itempos;  ///< icon offset in world units
    StringList itemdescription;
    StringList achievementtitle, achievementmessage;  ///< entry 0 empty, unused
    StringList playernames;                           ///< entry i selected by shop row 16 + i
    StringList VOhappy1, VOhappy2, VOhappy3, VOhappy4, VOhappy5;
    StringList VOlose1, VOlose2, VOlose3, VOlose4, VOlose5;
    StringList VObounce;

    // --- Content tables: world ---
    StringList enemytype, flyingenemytype, voidenemytype, voidrocktype, planettype;
    StringList movingenemytype;                                     ///< filled at run start
    StringList storypeopletype, storypeopletypefirst, storyhouses;  ///< filled by the story screen
    StringList cloudtype, simplecloudtype, housetype, treetype, fairtreetype;
    StringList bgslicestreet, bgslicefence, bgsliceparkpath, bgsliceparkgrass1, bgsliceparkgrass2,
        bgsliceparktrees1, bgsliceparktrees2, parkgrass1item, bgslicedesertroad, bgslicedesertland1,
        bgslicedesertland2, bgslicedeserthills, bgslicedesertland2item, bgslicewhitewall,
        bgslicefair1, bgslicefair2, bgslicevoid, bgslicespace, bgslicedrawing;
    StringList backgroundslices3;
    StringList alphabets, alphabetcolors, words4, words5, words6;
    StringList theletters;  ///< filled by the spelling world
    StringList scoremessage;
    std::vector<int> scorerange;
    std::map<std::string, float> allwid, allhei;  ///< world units
    StringList punchsfx;

private:
    // Each fills one group of tables; defined one concern per source file.
    void fillNameLists();    // g_namelists.cpp
    void fillShopTables();   // g_tables_shop.cpp
    void fillWorldTables();  // g_tables_world.cpp
};

/// The one state record of the process.
extern StateRecord g;
