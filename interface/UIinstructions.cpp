#include "interface/UIinstructions.hpp"

#include "engine/core/game_object.hpp"
#include "engine/input/ui_item.hpp"
#include "engine/l10n/localized_label.hpp"
#include "engine/l10n/text_target.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/tween/tween_animation.hpp"
#include "framework/zub.hpp"
#include "framework/zub_input.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zub_screen.hpp"
#include "framework/zub_sound.hpp"
#include "framework/zubanimation.hpp"
#include "state/rules/commonclass.hpp"

ENGINE_DEFINE_TYPE(UIinstructions, "UIinstructions") {
    t.field("txt", &UIinstructions::txt);
    t.field("txt2", &UIinstructions::txt2);
    t.field("avoids", &UIinstructions::avoids);
    t.field("title", &UIinstructions::title);
    t.field("bg", &UIinstructions::bg);
    t.field("button", &UIinstructions::button);
    t.field("buttonnext", &UIinstructions::buttonnext);
    t.field("energybar", &UIinstructions::energybar);
    t.field("holdToRun", &UIinstructions::holdToRun);
    t.field("thingsToAvoid", &UIinstructions::thingsToAvoid);
    t.field("state", &UIinstructions::state);
    t.method("next", &UIinstructions::next);
}

namespace {

// The active object of that name in the tree, depth first; none when absent.
engine::GameObject* findActive(engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    std::vector<engine::Transform*> stack{&root->transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        engine::GameObject& o = t->gameObject();
        if (!o.isAlive() || !o.activeInHierarchy()) continue;
        if (o.name() == name) return &o;
        for (engine::Transform* c : t->children())
            stack.push_back(c);
    }
    return nullptr;
}

void play(const engine::Ref<engine::TweenAnimation>& t) {
    if (engine::TweenAnimation* a = t.get()) a->play();
}

}  // namespace

bool UIinstructions::inScene() const {
    return zub::scenename() == "insscreen";
}

void UIinstructions::awaken() {
    sortinglayer = "all";
    sortingorder = kOrder;
    if (inScene()) zub::cekscreenextents();
    zub::disableallbuttons(2);
    if (engine::UiItem* b = buttonnext.get()) zub::enablebutton(&b->gameObject());
}

void UIinstructions::onEnable() {
    if (engine::UiItem* b = buttonnext.get())
        next_ = b->clicked.connect([this](engine::UiItem&) { next(); });
}

void UIinstructions::onDisable() {
    next_.disconnect();
}

void UIinstructions::started() {
    zub::fadescreen(0.02f, "#FFFFFF");
    demonstrate("instruction1", 0.f);
    engine::startRoutine(*this, animationRoutine());
}

void UIinstructions::demonstrate(const std::string& name, float x) {
    engine::GameObject* o = zub::attachani(name, x, 0.f, tr, "all", kOrder, false);
    insgo = o;
    mc = zub::getzubani(o);
    // Drawn by the interface camera from the first frame; the parts follow once they exist.
    zub::setRenderLayer(o, "UI", true);
    // One trail routine at a time: a quick second page must not leave the first one's trail.
    engine::stopRoutine(trailRoutine_);
    trailRoutine_ = engine::startRoutine(*this, trailRoutine());
}

void UIinstructions::clearTrail() {
    if (engine::TrailRenderer* t = trail.get()) t->clear();
}

engine::Routine UIinstructions::trailRoutine() {
    co_await engine::nextFrame();
    // Looked for in this page's demonstration only: without its part there is no trail at all
    // rather than one left lying at the scene root.
    engine::GameObject* part = findActive(insgo.get(), "instrail");
    if (!part) {
        zub::trace("UIinstructions: no part 'instrail' in the demonstration, no trail");
        trail.reset();
        co_return;
    }
    engine::GameObject* o = zub::make("trailinstruction", 0, 0, &part->transform(), "all", 0);
    trail = o ? o->getComponentInChildren<engine::TrailRenderer>() : nullptr;
    if (o) zub::setRenderLayer(o, "UI", true);
}

engine::Routine UIinstructions::animationRoutine() {
    co_await engine::nextFrame();
    play(title);
    play(bg);
    play(button);
    clearTrail();
    // Until the page is closed (the routine ends with the controller): the row of things to
    // avoid animates too, and its parts only exist once it is shown.
    for (;;) {
        allzubanim.clear();
        if (zubanimation* now = mc.get()) {
            for (zubanimation* a : now->gameObject().getComponentsInChildren<zubanimation>())
                allzubanim.emplace_back(a);
            // The demonstration wraps: a trail across the jump back would streak over the page.
            if (now->currentframe() == 0 || now->currentframe() == now->totalframes - 1)
                clearTrail();
        }
        std::vector<zubanimation*> row;
        if (engine::GameObject* a = avoids.get(); a && a->activeInHierarchy())
            row = a->getComponentsInChildren<zubanimation>();
        for (zubanimation* a : row)
            allzubanim.emplace_back(a);
        for (const auto& r : allzubanim)
            if (zubanimation* a = r.get()) {
                a->ignoreTimeScale = true;
                zub::setRenderLayer(&a->gameObject(), "UI", true);
            }
        co_await engine::nextFrame();
    }
}

void UIinstructions::next() {
    if (finished_) return;
    if (state == 1) {
        state = 2;
        if (engine::LocalizedLabel* l = txt.get()) l->setTerm(holdToRun);
        if (engine::GameObject* t2 = txt2.get()) t2->setActive(true);
        if (engine::LocalizedLabel* l = txt.get())
            zub::jiggle(&l->transform(), 1.6f, 1.f, 0.8f, 1, true, 0.f);
        if (engine::GameObject* t2 = txt2.get())
            zub::jiggle(&t2->transform(), 1.6f, 1.f, 0.8f, 1, true, 0.f);
        zub::kill(insgo.get());
        demonstrate("instruction2", -0.2f);
    } else if (state == 2) {
        state = 3;
        if (engine::LocalizedLabel* l = txt.get()) {
            l->setTerm("");
            if (engine::TextTarget* t = l->target()) t->setText("");
        }
        if (engine::GameObject* t2 = txt2.get())
            if (auto* l2 = t2->getComponent<engine::LocalizedLabel>()) l2->setTerm(thingsToAvoid);
        if (engine::GameObject* a = avoids.get()) a->setActive(true);
        if (engine::GameObject* t2 = txt2.get())
            zub::jiggle(&t2->transform(), 1.6f, 1.f, 0.7f, 1, true, 0.f);
        if (engine::GameObject* a = avoids.get())
            zub::jiggle(&a->transform(), 1.5f, 1.f, 1.f, 1, true, 0.f);
        zub::kill(energybar.get());
        zub::kill(insgo.get());
        engine::stopRoutine(trailRoutine_);
    } else {
        // Leads on once: a second press must not load the run twice or close twice.
        finished_ = true;
        if (inScene()) {
            commonclass::loadscene("start");
            zub::disableallbuttons(1);
        } else {
            zub::enableallbuttons(2);
            zub::fadescreen(0.02f, "#FFFFFF");
            if (engine::Transform* p = tr->parent()) zub::kill(&p->gameObject());
        }
    }
    zub::playbuttonsfx();
}
