#pragma once
// Shortcuts that make the game's pop-up messages from their templates and fill the fields the
// pop-up reads on its first frame.
#include <string>

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace zub {

/// "popmessage" showing `message` (a localised text) for `waktu` seconds after `delay`.
engine::GameObject* popmessage(const std::string& message, float x, float y,
                               engine::Transform* parent, const std::string& sortinglayer,
                               int sortingorder, float delay, float waktu);
/// "popscore" showing a score.
engine::GameObject* popskor(float skor, float x, float y, engine::Transform* parent,
                            const std::string& sortinglayer, int sortingorder, float delay,
                            float waktu);
/// "pophint" showing hint number idx.
engine::GameObject* pophint(int idx, float x, float y, engine::Transform* parent,
                            const std::string& sortinglayer, int sortingorder, float delay,
                            float waktu);
/// "popbonusname" showing a bonus name.
engine::GameObject* popbonusname(const std::string& str, float x, float y,
                                 engine::Transform* parent, const std::string& sortinglayer,
                                 int sortingorder, float delay, float waktu);

}  // namespace zub
