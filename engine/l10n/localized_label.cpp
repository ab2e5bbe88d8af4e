/*
 * Keeps a text component showing the translation of a term. Enabling subscribes to language
 * changes and writes the text; disabling ends the subscription. Changes made while inactive are
 * stored and appear at the next enabling.
 */
#include "engine/l10n/localized_label.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/l10n/text_target.hpp"

namespace engine {

ENGINE_DEFINE_TYPE(LocalizedLabel, "LocalizedLabel") {
    t.field("term", &LocalizedLabel::term);
    t.field("arguments", &LocalizedLabel::arguments);
    t.method("setTerm", &LocalizedLabel::setTerm);
    t.method("refresh", &LocalizedLabel::refresh);
}

void LocalizedLabel::setTerm(std::string newTerm) {
    term = std::move(newTerm);
    if (isActiveAndEnabled()) refresh();
}

void LocalizedLabel::setArguments(std::vector<std::string> args) {
    arguments = std::move(args);
    if (isActiveAndEnabled()) refresh();
}

// Searches by dynamic_cast because TextTarget is a separate interface, not a component type. The
// first live match in component order wins.
TextTarget* LocalizedLabel::target() const {
    for (const auto& c : gameObject().components())
        if (c->isAlive())
            if (auto* t = dynamic_cast<TextTarget*>(c.get())) return t;
    return nullptr;
}

void LocalizedLabel::refresh() {
    if (term.empty()) return;
    TextTarget* t = target();
    if (!t) {
        if (!reportedNoTarget_)
            logWarning(LogModule::L10n, "LocalizedLabel: object '" + gameObject().name() +
                                            "' has no text to show term '" + term + "'");
        // Never reset, so a label warns once in its lifetime even if its term changes.
        reportedNoTarget_ = true;
        return;
    }
    t->setText(Localization::translate(term, arguments));
}

void LocalizedLabel::onEnable() {
    // The callback captures this, so the handle must be dropped before the label goes away.
    subscription_ = Localization::onLanguageChanged([this] { refresh(); });
    refresh();
}

void LocalizedLabel::onDisable() {
    subscription_ = Connection();
}

}  // namespace engine
