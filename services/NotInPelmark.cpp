/*
 * Registers a component type without fields, methods or behaviour of its own.
 */
#include "services/NotInPelmark.hpp"

ENGINE_DEFINE_TYPE(NotInPelmark, "NotInPelmark") {}
