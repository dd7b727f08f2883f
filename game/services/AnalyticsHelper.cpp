// AnalyticsHelper: the gates, and no client behind them.
#include "game/services/AnalyticsHelper.h"

#include "engine/runtime/Log.h"
#include "game/core/MyConstants.h"

namespace game {

// Counts the calls that get past the isInitialized gate and drops what they were given; nothing is
// sent or stored. No code here sets the flag, so Initialize only logs and the gated calls return
// uncounted, while SetUserId counts regardless.
void AnalyticsHelper::Initialize() { engine::Log::Info("Analytics: no analytics service in this build"); }

void AnalyticsHelper::SendEvent(const std::string& /*eventName*/) {
  if (isInitialized) ++callsPastTheGate;
}

void AnalyticsHelper::SendEvent(const std::string& /*eventName*/, const std::map<std::string, std::string>& /*data*/) {
  if (isInitialized) ++callsPastTheGate;
}

void AnalyticsHelper::SetUserId(const std::string& /*userId*/) { ++callsPastTheGate; }

void AnalyticsHelper::SetUserBirthYear(int /*birthYear*/) {
  if (isInitialized) ++callsPastTheGate;
}

void AnalyticsHelper::SetUserGender(const std::string& genderString) {
  if (!isInitialized) return;
  (void)GenderFrom(genderString);
  ++callsPastTheGate;
}

// The comparison is exact and case-sensitive, with no trimming: "male" or "Male " gives UNKNOWN,
// not an error.
AnalyticsHelper::GENDER AnalyticsHelper::GenderFrom(const std::string& genderString) {
  if (genderString == MyConstants::ANALYTICS_DEMOGRAPHICS_GENDER_MALE) return GENDER::MALE;
  if (genderString == MyConstants::ANALYTICS_DEMOGRAPHICS_GENDER_FEMALE) return GENDER::FEMALE;
  return GENDER::UNKNOWN;
}

}  // namespace game
