// AnalyticsManagerScript: the analytics service object under the game manager, dormant by design.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace game {

class AnalyticsHelper;

/// Created at boot as the second service. Its request events are what the tracker raises, but
/// the manager attaches nothing to them, so a request goes no further; the operations below
/// pass straight to the helper for whoever calls them, and no part of the game does.
class AnalyticsManagerScript : public engine::Component {
 public:
  engine::Event<void(const std::string& eventName)> OnTriggerSendEvent;
  engine::Event<void(const std::string& eventName, const std::map<std::string, std::string>& data)>
      OnTriggerSendEventWithData;
  engine::Event<void(const std::string& id)> OnTriggerSetUserId;
  engine::Event<void(int birthYear)> OnTriggerSetUserBirthYear;
  engine::Event<void(const std::string& gender)> OnTriggerSetGender;

  AnalyticsManagerScript();
  ~AnalyticsManagerScript() override;

  /// Created when the component starts; never initialised.
  AnalyticsHelper* Helper() const { return helper.get(); }

  void SendEvent(const std::string& eventName);
  void SendEventWithData(const std::string& eventName, const std::map<std::string, std::string>& data);
  void SetUserId(const std::string& id);
  void SetUserBirthYear(int birthYear);
  void SetGender(const std::string& gender);

  void Start() override;

 private:
  std::unique_ptr<AnalyticsHelper> helper;
};

}  // namespace game
