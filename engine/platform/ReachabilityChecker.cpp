// ReachabilityChecker: the out-of-line destructor that anchors the interface.
#include "engine/platform/ReachabilityChecker.h"

namespace engine {

ReachabilityChecker::~ReachabilityChecker() = default;

}  // namespace engine
