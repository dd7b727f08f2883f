// AnalyticsTrackerScript: each request handed on to the analytics manager's event.
#include "game/services/AnalyticsTrackerScript.h"

#include "game/core/GameManagerInterface.h"
#include "game/services/AnalyticsManagerScript.h"

namespace game {
namespace {

// Raises one of the analytics manager's events, picked by a pointer to member, so that the five
// operations share one lookup and one set of checks. The manager is looked up afresh on each call,
// and a request is dropped without a log when the game manager, the analytics manager or a handler
// is absent. Args and Given are deduced separately because they differ: for SendEvent, Args is
// const std::string& and Given is std::string.
template <class... Args, class... Given>
void Forward(engine::Event<void(Args...)> AnalyticsManagerScript::*event, const Given&... args) {
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  AnalyticsManagerScript* analytics = gameManager ? gameManager->CurrentAnalyticsManagerScript() : nullptr;
  if (!analytics) return;
  auto& e = analytics->*event;
  if (e.HasHandlers()) e.Raise(args...);
}

}  // namespace

void AnalyticsTrackerScript::SendEvent(const std::string& eventName) {
  Forward(&AnalyticsManagerScript::OnTriggerSendEvent, eventName);
}

void AnalyticsTrackerScript::SendEventWithData(const std::string& eventName,
                                               const std::map<std::string, std::string>& data) {
  Forward(&AnalyticsManagerScript::OnTriggerSendEventWithData, eventName, data);
}

void AnalyticsTrackerScript::SetUserId(const std::string& id) { Forward(&AnalyticsManagerScript::OnTriggerSetUserId, id); }

void AnalyticsTrackerScript::SetUserBirthYear(int birthYear) {
  Forward(&AnalyticsManagerScript::OnTriggerSetUserBirthYear, birthYear);
}

void AnalyticsTrackerScript::SetGender(const std::string& gender) {
  Forward(&AnalyticsManagerScript::OnTriggerSetGender, gender);
}

}  // namespace game
