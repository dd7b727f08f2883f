// ScriptedShareService: recording the requests and giving the test's answers.
#include "engine/platform/ScriptedShareService.h"

#include <utility>

#include "engine/runtime/Runtime.h"

namespace engine {

// Each request is turned into a record tagged with its kind and appended to one list, and the
// preset result is returned at once, within the call. Install checks go to a list of their own and
// are answered from the set of installed apps.
ScriptedShareService::ScriptedShareService(Runtime& runtime) : runtime_(runtime) {
  runtime_.SetService<ShareService>(this);
}

ScriptedShareService::~ScriptedShareService() {
  if (runtime_.GetService<ShareService>() == this) runtime_.SetService<ShareService>(nullptr);
}

void ScriptedShareService::WriteShareSettings(ShareSettings settings) {
  settings_ = std::move(settings);
  ++settingsWrites_;
}

ShareResult ScriptedShareService::Record(Request request) {
  requests_.push_back(std::move(request));
  // Returned by copy, so the same result serves every later request until SetResult replaces it.
  return result_;
}

ShareResult ScriptedShareService::Share(const ShareContent& content) {
  Request r;
  r.kind = Kind::SHARE;
  r.content = content;
  return Record(std::move(r));
}

bool ScriptedShareService::IsAppInstalled(std::string_view app) {
  // Noted whatever the answer, so a test can see checks for missing apps too.
  installChecks_.emplace_back(app);
  return installed_.find(app) != installed_.end();
}

ShareResult ScriptedShareService::ShareToApp(std::string_view app, const ShareContent& content) {
  Request r;
  r.kind = Kind::APP_SHARE;
  r.app = std::string(app);
  r.content = content;
  return Record(std::move(r));
}

void ScriptedShareService::AppNotInstalled(std::string_view app) {
  Request r;
  r.kind = Kind::APP_NOT_INSTALLED;
  r.app = std::string(app);
  // Stored directly instead of through Record because this call has no result to return.
  requests_.push_back(std::move(r));
}

ShareResult ScriptedShareService::ComposeMail(const MailContent& mail) {
  Request r;
  r.kind = Kind::MAIL;
  r.mail = mail;
  return Record(std::move(r));
}

ShareResult ScriptedShareService::RequestReview() {
  Request r;
  r.kind = Kind::REVIEW;
  return Record(std::move(r));
}

ShareResult ScriptedShareService::OpenAddress(std::string_view address) {
  Request r;
  r.kind = Kind::OPEN_ADDRESS;
  r.address = std::string(address);
  return Record(std::move(r));
}

void ScriptedShareService::SetInstalled(std::string app, bool installed) {
  // Repeating a call is harmless: the set ignores a duplicate insert, and removing an absent app
  // does nothing.
  if (installed) {
    installed_.insert(std::move(app));
  } else if (auto it = installed_.find(app); it != installed_.end()) {
    installed_.erase(it);
  }
}

}  // namespace engine
