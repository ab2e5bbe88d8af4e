#include "framework/framework_types.hpp"

#include "framework/LoadBar.hpp"
#include "framework/main.hpp"
#include "framework/zub_motion.hpp"
#include "framework/zub_scene.hpp"
#include "framework/zubanimation.hpp"
#include "framework/zubcall.hpp"
#include "framework/zubclip.hpp"
#include "framework/zubmovieclip.hpp"
#include "framework/zubpicture.hpp"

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
