// Tests of the share addresses: every outside text is percent-encoded into one token.
#include <gtest/gtest.h>

#include "engine/platform/ShareAddress.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

// Encoding works on bytes, not characters: the two-byte é becomes %C3%A9, with uppercase hex
// digits. A space becomes %20 rather than "+", and a "%" already in the text becomes %25, so
// encoding the same text twice changes it again.
TEST(ShareAddress, PercentEncodesEveryByteButTheUnreserved) {
  const std::pair<std::string, std::string> cases[] = {
      {"Driftwink - Zadazir", "Driftwink%20-%20Zadazir"},
      {"a&b=c#d?e", "a%26b%3Dc%23d%3Fe"},
      {"\"quoted\" 'too'", "%22quoted%22%20%27too%27"},
      {"line\nnext\r", "line%0Anext%0D"},
      {"caf\xC3\xA9 \xE2\x80\x9C", "caf%C3%A9%20%E2%80%9C"},
      {"Az09-._~", "Az09-._~"},
      {"100%+/", "100%25%2B%2F"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(ShareAddress::PercentEncode(text), encoded) << text;
  // The second argument names extra bytes to leave alone: "@" and "+" survive here, while the
  // space still becomes %20.
  EXPECT_EQ(ShareAddress::PercentEncode("a@b+c d", "@+"), "a@b+c%20d");
}

TEST(ShareAddress, AppAddressesCarryTheTextAndLinkTheirWay) {
  // The third and fourth strings name the query parameters for text and link. The last is the
  // address returned when the content has neither; left empty, as here, the plain base address
  // comes back without a "?".
  const ShareAppAddress both{"app.both", "https://share.example/intent", "text", "url", ""};
  const ShareAppAddress textOnly{"app.text", "https://share.example/?lang=en", "text", "", ""};
  const ShareAppAddress pictureOnly{"app.pic", "https://share.example/sharer", "quote", "u", "https://share.example/"};
  struct Case {
    const ShareAppAddress* app;
    ShareContent content;
    std::string address;
  };
  // When a link takes the place of missing text, it stands alone in the text parameter, with no
  // leading %20.
  const Case cases[] = {
      {&both, {"Driftwink - Zadazir", "", {}}, "https://share.example/intent?text=Driftwink%20-%20Zadazir"},
      {&both, {"Quorvane", "https://quorvane.example/", {}},
       "https://share.example/intent?text=Quorvane&url=https%3A%2F%2Fquorvane.example%2F"},
      // No link parameter: the link follows the text; an address with a query gets "&".
      {&textOnly, {"Quorvane", "https://q.example/", {}}, "https://share.example/?lang=en&text=Quorvane%20https%3A%2F%2Fq.example%2F"},
      {&textOnly, {"", "https://q.example/", {}}, "https://share.example/?lang=en&text=https%3A%2F%2Fq.example%2F"},
      // Neither text nor link: the page to post the picture from.
      {&pictureOnly, {"", "", {}}, "https://share.example/"},
      {&both, {"", "", {}}, "https://share.example/intent"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShareAddress::ForApp(*c.app, c.content), c.address) << c.address;
}

TEST(ShareAddress, MailtoHasOneRecipientAndEncodedSubjectAndBody) {
  EXPECT_EQ(ShareAddress::Mailto({"support@quorvane.example", "Feedback", "Hi,"}),
            "mailto:support@quorvane.example?subject=Feedback&body=Hi%2C");
  // A recipient cannot smuggle in a second one or extra fields.
  const std::string sneaky = ShareAddress::Mailto({"a@b.example?cc=c@d.example&bcc=e", "S", "B"});
  // Only the "@" signs of the recipient stay literal, so the first real "?" is the one before
  // subject.
  EXPECT_EQ(sneaky, "mailto:a@b.example%3Fcc%3Dc@d.example%26bcc%3De?subject=S&body=B");
  EXPECT_TRUE(UrlOpener::IsAllowed(sneaky));
  const std::string multiline = ShareAddress::Mailto({"s@q.example", "Bug: \"x\" & #1", "Hi,\nit broke.\n\xC3\xA9"});
  EXPECT_EQ(multiline, "mailto:s@q.example?subject=Bug%3A%20%22x%22%20%26%20%231&body=Hi%2C%0Ait%20broke.%0A%C3%A9");
  // Line breaks pass only because they arrive as %0A; the opener refuses an address holding a raw
  // one.
  EXPECT_TRUE(UrlOpener::IsAllowed(multiline));
}

}  // namespace
}  // namespace engine
