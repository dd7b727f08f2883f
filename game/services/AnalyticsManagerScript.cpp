// AnalyticsManagerScript: the helper made at start and the pass-through operations.
#include "game/services/AnalyticsManagerScript.h"

#include "game/services/AnalyticsHelper.h"

namespace game {

// Passes analytics calls to a helper that exists only from Start onward. Before that each
// operation finds a null pointer and drops its call; nothing is queued for later. The constructor
// and destructor are defaulted here because unique_ptr needs the complete AnalyticsHelper type to
// delete it, and the header only forward-declares it.
AnalyticsManagerScript::AnalyticsManagerScript() = default;
AnalyticsManagerScript::~AnalyticsManagerScript() = default;

void AnalyticsManagerScript::Start() { helper = std::make_unique<AnalyticsHelper>(); }

void AnalyticsManagerScript::SendEvent(const std::string& eventName) {
  if (helper) helper->SendEvent(eventName);
}

void AnalyticsManagerScript::SendEventWithData(const std::string& eventName,
                                               const std::map<std::string, std::string>& data) {
  if (helper) helper->SendEvent(eventName, data);
}

void AnalyticsManagerScript::SetUserId(const std::string& id) {
  if (helper) helper->SetUserId(id);
}

void AnalyticsManagerScript::SetUserBirthYear(int birthYear) {
  if (helper) helper->SetUserBirthYear(birthYear);
}

void AnalyticsManagerScript::SetGender(const std::string& gender) {
  if (helper) helper->SetUserGender(gender);
}

}  // namespace game
