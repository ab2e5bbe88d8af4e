#include "framework/framework_types.hpp"

#include "framework/zubanimation.hpp"
#include "framework/zubclip.hpp"
#include "framework/zubmovieclip.hpp"
#include "framework/zubpicture.hpp"

void registerFrameworkTypes() {
    zubmovieclip::staticType();
    zubpicture::staticType();
    zubclip::staticType();
    zubanimation::staticType();
}
