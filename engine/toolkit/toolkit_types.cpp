/*
 * Calls staticType() on the toolkit's component types so that they are registered up front, then
 * adds the shader under its name.
 */
#include "engine/toolkit/toolkit_types.hpp"

#include <string>

#include "engine/render/shader_registry.hpp"
#include "engine/toolkit/sliced_sprite.hpp"
#include "engine/toolkit/sprite.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/toolkit_camera.hpp"

namespace engine {

void registerToolkitTypes() {
    SpriteBase::staticType();
    Sprite::staticType();
    SlicedSprite::staticType();
    SpriteAnimator::staticType();
    ToolkitCamera::staticType();
    // An entry that already has this name is left as it is.
    if (!ShaderRegistry::contains(kBlendVertexColorShader))
        ShaderRegistry::add(std::string(kBlendVertexColorShader), BlendMode::Alpha);
}

}  // namespace engine
