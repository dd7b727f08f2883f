// AnalyticsHelper: the one place that would talk to an analytics service; this build has none, and it stays switched off.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game {

/// Nothing initialises it, so every gated call stops at the gate, and the game sends no
/// events, properties or player data anywhere. The calls that would pass (SetUserId is not
/// gated) reach no service either: this build links none, and nothing passed in is kept.
class AnalyticsHelper {
 public:
  enum class GENDER : std::int32_t { MALE, FEMALE, UNKNOWN };

  /// Would start the analytics client. There is no client: it logs that once and the helper
  /// stays uninitialised.
  void Initialize();
  bool CanSendData() const { return isInitialized; }

  /// When initialised: an event by name, with or without parameters.
  void SendEvent(const std::string& eventName);
  void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& data);
  /// Not gated.
  void SetUserId(const std::string& userId);
  /// When initialised.
  void SetUserBirthYear(int birthYear);
  /// When initialised: GenderFrom(genderString).
  void SetUserGender(const std::string& genderString);

  /// "Male" and "Female" (exactly), anything else UNKNOWN.
  static GENDER GenderFrom(const std::string& genderString);

  /// Calls that got past the gate to where the client would be; none in a game as shipped.
  int CallsPastTheGate() const { return callsPastTheGate; }

 private:
  bool isInitialized = false;
  int callsPastTheGate = 0;
};

}  // namespace game
