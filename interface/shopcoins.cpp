/*
 * Sends both ways of changing the count through setvalue, so cnow and the label stay in step.
 */
#include "interface/shopcoins.hpp"

#include <limits>
#include <string>

#include "engine/text/rich_text_label.hpp"
#include "framework/zub_sound.hpp"

ENGINE_DEFINE_TYPE(shopcoins, "shopcoins") {
    t.field("cnow", &shopcoins::cnow);
    t.field("txt", &shopcoins::txt);
    t.method("setvalue", &shopcoins::setvalue);
    t.method("addonecoin", &shopcoins::addonecoin);
}

void shopcoins::setvalue(int value) {
    cnow = value;
    if (engine::RichTextLabel* l = txt.get()) l->setText("<sprite=2>" + std::to_string(value));
}

void shopcoins::addonecoin() {
    // Stops at the limit because incrementing the largest int is undefined behaviour.
    if (cnow < std::numeric_limits<int>::max()) ++cnow;
    setvalue(cnow);
    zub::playsound("ztink", 1, 0);
}
