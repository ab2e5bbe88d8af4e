#include "services/services_types.hpp"

#include "services/AdDebugger.hpp"
#include "services/Ads.hpp"
#include "services/adreward.hpp"

void registerServicesTypes() {
    Holtane::Ads::staticType();
    AdDebugger::staticType();
    adreward::staticType();
}
