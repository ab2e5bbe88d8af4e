#pragma once
// Placeholder on the agreement scene: does nothing on its first frame or any other.
#include "engine/core/component.hpp"

class QLUsageAgreementManager : public engine::Behaviour {
    ENGINE_TYPE(QLUsageAgreementManager, engine::Behaviour)
};
