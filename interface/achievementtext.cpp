/*
 * Checks achievement numbers against the tables in g and builds the marked-up text from them.
 */
#include "interface/achievementtext.hpp"

#include <algorithm>

#include "engine/l10n/localization.hpp"
#include "framework/zub.hpp"
#include "state/g.hpp"
#include "state/g_ids.hpp"

bool achievementindexok(int idx, std::string_view who) {
    // The shortest table sets the limit, so an index that passes can be used in all three: with 8
    // entries, 7 passes and 8 does not.
    const int slots = static_cast<int>(
        std::min({g.achievementtitle.size(), g.achievementmessage.size(), g.achievements.size()}));
    if (idx >= kAchievementGymClassHero && idx <= kAchievementLast && idx < slots) return true;
    zub::trace(std::string(who) + ": achievement " + std::to_string(idx) +
               " is not one of 1..10; skipped");
    return false;
}

std::string achievementtext(int idx, std::string_view messagesize) {
    // No bounds check here: the tables are indexed directly.
    const size_t i = static_cast<size_t>(idx);
    return "<color=#006FBF>" + engine::Localization::translate(g.achievementtitle[i]) +
           "</color>\n<size=" + std::string(messagesize) + ">" +
           engine::Localization::translate(g.achievementmessage[i]) + "</size>";
}
