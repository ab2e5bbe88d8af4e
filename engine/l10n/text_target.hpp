#pragma once
// Anything that shows one text (rich-text labels, interface texts). Localised labels, the web
// view and the SDK overlays write through it so they need not know the text module.
#include <string>

namespace engine {

class TextTarget {
public:
    virtual ~TextTarget() = default;
    /// Replaces the shown text; called on the main thread.
    virtual void setText(const std::string& text) = 0;
};

}  // namespace engine
