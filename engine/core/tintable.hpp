#pragma once
// Implemented by components that show a colour (sprites, sliced sprites, labels, images) so that
// tweens and helpers can fade and tint them without knowing their concrete type.
#include "engine/core/math.hpp"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tintColor() const = 0;
    virtual void setTintColor(Color c) = 0;
};

}  // namespace engine
