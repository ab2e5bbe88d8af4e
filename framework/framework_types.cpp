/*
 * Makes the framework's component types known through their staticType() calls and the two group
 * registrations, and adds the sweeper system to an engine.
 */
#include "framework/framework_types.hpp"

#include "engine/core/engine.hpp"

#include "framework/LoadBar.hpp"
#include "framework/main.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubcall.hpp"
#include "framework/zubclip.hpp"
#include "framework/zubmovieclip.hpp"
#include "framework/zubpicture.hpp"

void addFrameworkSystems(engine::Engine& engine) {
    // The check keeps a repeated call from adding a second sweeper.
    if (!engine.system<MotionRecordSweeper>()) engine.addSystem<MotionRecordSweeper>();
}

void registerFrameworkTypes() {
    zubmovieclip::staticType();
    zubpicture::staticType();
    zubclip::staticType();
    zubanimation::staticType();
    zubcall::staticType();
    LoadBar::staticType();
    main::staticType();
    registerFlowTypes();
    registerMotionTypes();
}
