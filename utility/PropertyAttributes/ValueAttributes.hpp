/*
 * Plain holders that store what they are given without checking it. Strings and shared pointers
 * are taken by value and moved in, so a caller can hand over a temporary without a copy.
 */
#pragma once
// Small editable values: a scene reference, a sound with its volume, a named frame range.
#include <memory>
#include <string>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"

namespace engine {
// A forward declaration is enough, since shared_ptr can hold a type that is still incomplete here.
class AudioClip;
}

namespace Wyvrel::WyvrelCommon::PropertyAttributes {

// Has no setters, so a change means assigning a whole new value. A default one has index 0 and an
// empty name, so index 0 alone does not show that a scene was chosen.
class SceneAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    SceneAttribute() = default;
    SceneAttribute(std::string guid, int index, std::string name)
        : m_Guid(std::move(guid)), m_Index(index), m_Name(std::move(name)) {}
    int index() const { return m_Index; }
    const std::string& name() const { return m_Name; }

private:
    std::string m_Guid;
    int m_Index = 0;
    std::string m_Name;
};

// Shares ownership of the clip. A default one has a null clip at volume 1, so test audioClip()
// before use.
class SoundEffectAttribute : public Abstract::WyvrelPropertyAttribute {
public:
    SoundEffectAttribute() = default;
    SoundEffectAttribute(std::shared_ptr<engine::AudioClip> clip, float volumeScale)
        : m_AudioClip(std::move(clip)), m_VolumeScale(volumeScale) {}
    const std::shared_ptr<engine::AudioClip>& audioClip() const { return m_AudioClip; }
    float volumeScale() const { return m_VolumeScale; }

private:
    std::shared_ptr<engine::AudioClip> m_AudioClip;
    float m_VolumeScale = 1.f;
};

// The order of the frames is not enforced: a start of 10 with an end of 5 is stored as given.
class AnimationFramePair : public Abstract::WyvrelPropertyAttribute {
public:
    AnimationFramePair(std::string name, int startFrame, int endFrame)
        : m_Name(std::move(name)), m_StartFrame(startFrame), m_EndFrame(endFrame) {}
    const std::string& name() const { return m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }
    int startFrame() const { return m_StartFrame; }
    void setStartFrame(int frame) { m_StartFrame = frame; }
    int endFrame() const { return m_EndFrame; }
    void setEndFrame(int frame) { m_EndFrame = frame; }

private:
    std::string m_Name;
    int m_StartFrame;
    int m_EndFrame;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes
