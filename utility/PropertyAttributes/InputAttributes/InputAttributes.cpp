/*
 * Forwards axis, button and mouse queries to InputAxes, passing the attribute's stored m_Input on
 * each call. Nothing is cached here, so a changed m_Input takes effect at the next query.
 */
#include "utility/PropertyAttributes/InputAttributes/InputAttributes.hpp"

#include "utility/Platform/InputAxes.hpp"

namespace Wyvrel::WyvrelCommon::PropertyAttributes::InputAttributes {

using Platform::InputAxes;

float AxisInputAttribute::GetAxis() const {
    return InputAxes::getAxis(m_Input);
}
float AxisInputAttribute::GetAxisRaw() const {
    return InputAxes::getAxisRaw(m_Input);
}
bool ButtonInputAttribute::GetButton() const {
    return InputAxes::getButton(m_Input);
}
bool ButtonInputAttribute::GetButtonDown() const {
    return InputAxes::getButtonDown(m_Input);
}
bool ButtonInputAttribute::GetButtonUp() const {
    return InputAxes::getButtonUp(m_Input);
}
// The numeric value of m_Input is the button number handed on, so renumbering its values would
// change which button is read.
bool MouseButtonInputAttribute::GetButton() const {
    return InputAxes::getMouseButton(static_cast<int>(m_Input));
}
bool MouseButtonInputAttribute::GetButtonDown() const {
    return InputAxes::getMouseButtonDown(static_cast<int>(m_Input));
}
bool MouseButtonInputAttribute::GetButtonUp() const {
    return InputAxes::getMouseButtonUp(static_cast<int>(m_Input));
}

}  // namespace Wyvrel::WyvrelCommon::PropertyAttributes::InputAttributes
