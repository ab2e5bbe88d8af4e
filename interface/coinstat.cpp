/*
 * Polls the bank total and rewrites the label on a change.
 */
#include "interface/coinstat.hpp"

#include <string>

#include "engine/text/rich_text_label.hpp"
#include "state/g.hpp"

ENGINE_DEFINE_TYPE(coinstat, "coinstat") {
    t.field("txt", &coinstat::txt);
}

void coinstat::started() {
    // Differs from any total of zero or more, forcing a first draw.
    coinnow = -1;
}

void coinstat::loop() {
    if (g.coins == coinnow) return;
    coinnow = g.coins;
    if (engine::RichTextLabel* l = txt.get()) l->setText(std::to_string(g.coins));
}
