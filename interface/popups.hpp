#pragma once
// Helpers the pop-ups and the end screen share: texts through the current language (right to left
// where it writes so), and a record of the last pop-up made, for the run report.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
class RichTextLabel;
}  // namespace engine

namespace popups {

/// Binds the object's localised label to `term` (adding one when the object has none) and lays
/// its text out right to left when the language writes so. Nothing for none or an empty term.
void showterm(engine::GameObject* textobject, const std::string& term,
              std::vector<std::string> arguments = {});
/// Sets the label's text; right to left when the language writes so. Nothing for none.
void settext(engine::RichTextLabel* label, const std::string& text);
/// Every translated label under `root` (itself and inactive children too) lays its text out in
/// the current language's direction.
void directlabels(engine::GameObject* root);

/// Turns every renderer of `root` and under it on or off. A pop whose texts are filled when it
/// starts is drawn once before that, in the frame it is made in: it stays off until then.
void drawn(engine::GameObject* root, bool on);

/// Remembers `kind` as the newest pop-up, made now as `object`.
void noted(const std::string& kind, engine::GameObject* object);
/// The newest pop-up's kind ("" before the first).
const std::string& lastkind();
/// Frames since it was made while it lives; -1 once it is gone (or before the first).
int lastage();
/// The points and the praise term of the newest combo banner (0 and "" before the first).
int lastcombo();
const std::string& lastpraise();
void notedcombo(int points, const std::string& praise);
/// Forgets everything above (tests, a new process state).
void reset();

}  // namespace popups
