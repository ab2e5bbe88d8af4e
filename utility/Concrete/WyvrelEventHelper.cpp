/*
 * Defines the engine type for WyvrelEventHelper, with an empty body.
 */
#include "utility/Concrete/WyvrelEventHelper.hpp"

namespace Wyvrel::WyvrelCommon::Concrete {

ENGINE_DEFINE_TYPE(WyvrelEventHelper, "WyvrelEventHelper") {}

}  // namespace Wyvrel::WyvrelCommon::Concrete
