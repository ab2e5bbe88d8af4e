/*
 * Holds a flag that its bound method inverts, ignoring the argument.
 */
#include "services/IsStaging.hpp"

ENGINE_DEFINE_TYPE(IsStaging, "IsStaging") {
    t.field("staging", &IsStaging::staging);
    t.method("toggleStaging", &IsStaging::toggleStaging);
}

void IsStaging::toggleStaging(bool) {
    staging = !staging;
}
