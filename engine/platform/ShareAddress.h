// ShareAddress: builds the web share and mailto addresses a desktop opens in place of the apps.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/ShareService.h"

namespace engine {

/// Every piece of outside text goes into an address percent-encoded, byte by byte (UTF-8 stays
/// UTF-8 under the escapes), so the address is one token with no spaces, quotes, control
/// characters or stray `&`, `#` and `?` in it, whatever the text holds.
class ShareAddress {
 public:
  ShareAddress() = delete;

  /// Keeps letters, digits, "-._~" and the bytes of `alsoKeep`; every other byte becomes %XX.
  static std::string PercentEncode(std::string_view text, std::string_view alsoKeep = {});
  /// The address with the non-empty values appended as encoded query parameters, after "?" or,
  /// when the address already has a query, "&".
  static std::string WithQuery(std::string_view address,
                               const std::vector<std::pair<std::string, std::string>>& parameters);
  /// The app's share address for this content (see ShareAppAddress).
  static std::string ForApp(const ShareAppAddress& app, const ShareContent& content);
  /// "mailto:" + the recipient, then the subject and the body as parameters.
  static std::string Mailto(const MailContent& mail);
};

}  // namespace engine
