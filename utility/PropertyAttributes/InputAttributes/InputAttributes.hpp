#pragma once
// The name of an input axis, a virtual button or a mouse button (see Platform/InputAxes.hpp
// for the names and what they read).
#include <string>

#include "utility/Abstract/WyvrelPropertyAttribute.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes::InputAttributes {

class AbstractInputAttribute : public Abstract::WyvrelPropertyAttribute {};

class AbstractAxesInputAttribute : public AbstractInputAttribute {
public:
    explicit AbstractAxesInputAttribute(std::string input = {}) : m_Input(std::move(input)) {}
    const std::string& input() const { return m_Input; }
    void setInput(std::string input) { m_Input = std::move(input); }

protected:
    std::string m_Input;
};

class AxisInputAttribute : public AbstractAxesInputAttribute {
public:
    using AbstractAxesInputAttribute::AbstractAxesInputAttribute;
    /// Smoothed, -1..1; throws std::invalid_argument for an unknown axis.
    float GetAxis() const;
    float GetAxisRaw() const;
};

class ButtonInputAttribute : public AbstractAxesInputAttribute {
public:
    using AbstractAxesInputAttribute::AbstractAxesInputAttribute;
    /// Held; pressed this tick; released this tick. Throws std::invalid_argument for an unknown
    /// button.
    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;
};

class MouseButtonInputAttribute : public AbstractInputAttribute {
public:
    /// Stored as plain integers in serialised data.
    enum class Buttons : int { Left = 0, Right = 1, Middle = 2 };

    explicit MouseButtonInputAttribute(Buttons input = Buttons::Left) : m_Input(input) {}
    Buttons input() const { return m_Input; }
    void setInput(Buttons input) { m_Input = input; }
    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;

private:
    Buttons m_Input;
};

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::InputAttributes
