/*
 * Registers the type by name, with no fields or methods bound.
 */
#include "services/QLUsageAgreementManager.hpp"

ENGINE_DEFINE_TYPE(QLUsageAgreementManager, "QLUsageAgreementManager") {}
