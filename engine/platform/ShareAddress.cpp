// ShareAddress: percent-encoding and the two kinds of address.
#include "engine/platform/ShareAddress.h"

namespace engine {
namespace {

// Builds share and mail addresses by appending escaped name and value pairs to a base address.
// ForApp and Mailto choose the pairs, WithQuery joins them, and PercentEncode escapes every byte
// this test rejects unless its caller asks to keep it.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string ShareAddress::PercentEncode(std::string_view text, std::string_view alsoKeep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // Without the unsigned cast a byte above 0x7F could be negative and index outside kHex. Byte
    // 0xC3 gives digits 12 and 3, so "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c) || alsoKeep.find(ch) != std::string_view::npos) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string ShareAddress::WithQuery(std::string_view address,
                                    const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::string out(address);
  bool hasQuery = out.find('?') != std::string::npos;
  for (const auto& [name, value] : parameters) {
    // Skipped before the separator is written, so an empty value leaves no stray "&".
    if (name.empty() || value.empty()) continue;
    out += hasQuery ? '&' : '?';
    hasQuery = true;
    out += PercentEncode(name);
    out += '=';
    out += PercentEncode(value);
  }
  return out;
}

std::string ShareAddress::ForApp(const ShareAppAddress& app, const ShareContent& content) {
  if (content.text.empty() && content.link.empty()) {
    return app.pictureAddress.empty() ? app.address : app.pictureAddress;
  }
  std::string text = content.text;
  std::vector<std::pair<std::string, std::string>> parameters;
  if (app.linkParameter.empty()) {
    // Text "Hi" and link "L" become "Hi L"; with no text the link stands alone, without a leading
    // space.
    if (!content.link.empty()) text += text.empty() ? content.link : " " + content.link;
  } else {
    parameters.emplace_back(app.linkParameter, content.link);
  }
  // Put in front so the text precedes the link in the query.
  if (!app.textParameter.empty()) parameters.insert(parameters.begin(), {app.textParameter, text});
  return WithQuery(app.address, parameters);
}

std::string ShareAddress::Mailto(const MailContent& mail) {
  // "@" and "+" belong to the address itself; everything else in it is escaped.
  return WithQuery("mailto:" + PercentEncode(mail.recipient, "@+"), {{"subject", mail.subject}, {"body", mail.body}});
}

}  // namespace engine
