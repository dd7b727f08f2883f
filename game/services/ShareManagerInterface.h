// ShareManagerInterface: the answers a share can bring back to the share manager.
#pragma once

#include <string>

namespace game {

/// Implemented by ShareManagerScript, whose answers all do nothing: share results end in the
/// log (the wrappers write them there) and never reach the game.
class ShareManagerInterface {
 public:
  virtual ~ShareManagerInterface() = default;

  virtual void ShareFailed(const std::string& packageName) = 0;
  virtual void ShareSuccess(const std::string& packageName) = 0;
  virtual void AppToBeShareWithNotInstalled(const std::string& packageName) = 0;
  virtual void NativeShareSuccess() = 0;
  virtual void NativeShareFailed() = 0;
  virtual void FeedbackSendSuccess() = 0;
  virtual void FeedbackSendFailed() = 0;
};

}  // namespace game
