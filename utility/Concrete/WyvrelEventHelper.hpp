#pragma once
#include "utility/Abstract/WyvrelBehaviour.hpp"

namespace Wyvrel::WyvrelCommon::Concrete {

/// A behaviour with nothing added, used as an event source on objects of the library's own.
class WyvrelEventHelper final : public Abstract::WyvrelBehaviour {
    ENGINE_TYPE(WyvrelEventHelper, Abstract::WyvrelBehaviour)
};

}  // namespace Wyvrel::WyvrelCommon::Concrete
