// AnalyticsTrackerScript: the hop from the game manager's analytics events to the analytics manager's.
#pragma once

#include <map>
#include <string>

namespace game {

/// A plain object made by the game manager's analytics setup, which subscribes these to its
/// five analytics events. Each raises the analytics manager's request event of the same
/// meaning, with the same arguments, when the manager exists and the event has handlers.
class AnalyticsTrackerScript {
 public:
  void SendEvent(const std::string& eventName);
  void SendEventWithData(const std::string& eventName, const std::map<std::string, std::string>& data);
  void SetUserId(const std::string& id);
  void SetUserBirthYear(int birthYear);
  void SetGender(const std::string& gender);
};

}  // namespace game
