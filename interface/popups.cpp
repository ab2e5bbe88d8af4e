/*
 * Gives the pop-ups their shared text and renderer helpers and keeps one record of the newest
 * pop-up and the newest combo. The pops write the record through noted and notedcombo, and the
 * functions starting with "last" read it. The two writers touch separate fields, so a newer pop-up
 * leaves the combo's points and praise as they were.
 */
#include "interface/popups.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/l10n/localized_label.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/rich_text_label.hpp"

namespace popups {
namespace {

struct Last {
    std::string kind;
    int frame = 0;
    engine::Ref<engine::GameObject> object;
    int combo = 0;
    std::string praise;
};
// Built on first use, so it does not depend on the order in which other static objects are
// initialised. Every function below shares this one instance.
Last& last() {
    static Last l;
    return l;
}

int frameNow() {
    engine::Engine* e = engine::Engine::current();
    // Without a running engine the frame counts as 0, so noted still works and only the ages lose
    // their meaning.
    return e ? e->time().frameCount() : 0;
}

}  // namespace

void showterm(engine::GameObject* textobject, const std::string& term,
              std::vector<std::string> arguments) {
    if (!textobject || term.empty()) return;
    if (auto* label = textobject->getComponent<engine::RichTextLabel>())
        label->rightToLeft = engine::Localization::isRightToLeft();
    auto* loc = textobject->getComponent<engine::LocalizedLabel>();
    if (!loc) loc = textobject->addComponent<engine::LocalizedLabel>();
    // The arguments go in before the term, so they are already there when setTerm runs.
    loc->arguments = std::move(arguments);
    loc->setTerm(term);
}

void settext(engine::RichTextLabel* label, const std::string& text) {
    if (!label) return;
    label->rightToLeft = engine::Localization::isRightToLeft();
    label->setText(text);
}

void directlabels(engine::GameObject* root) {
    if (!root) return;
    const bool rtl = engine::Localization::isRightToLeft();
    for (engine::LocalizedLabel* loc : root->getComponentsInChildren<engine::LocalizedLabel>(true))
        if (auto* label = loc->gameObject().getComponent<engine::RichTextLabel>())
            label->rightToLeft = rtl;
}

void drawn(engine::GameObject* root, bool on) {
    if (!root) return;
    for (engine::Renderer* r : root->getComponentsInChildren<engine::Renderer>(true))
        r->enabled = on;
}

void noted(const std::string& kind, engine::GameObject* object) {
    Last& l = last();
    l.kind = kind;
    l.frame = frameNow();
    l.object = object;
}

const std::string& lastkind() {
    return last().kind;
}

int lastage() {
    const Last& l = last();
    // The ref turns empty when the object goes, which gives the -1. A pop made in frame 100 and
    // still alive in frame 130 has the age 30.
    if (!l.object) return -1;
    return frameNow() - l.frame;
}

int lastcombo() {
    return last().combo;
}

const std::string& lastpraise() {
    return last().praise;
}

void notedcombo(int points, const std::string& praise) {
    last().combo = points;
    last().praise = praise;
}

void reset() {
    // Assigns over the one instance instead of replacing it, so references handed out earlier by
    // lastkind and lastpraise stay valid and now read as empty strings.
    last() = Last{};
}

}  // namespace popups
