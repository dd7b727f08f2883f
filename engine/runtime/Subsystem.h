// Subsystem: a piece of the engine (input, physics, drawing) that the runtime calls at fixed points of a frame.
#pragma once

namespace engine {

/// See Runtime::Frame for where each hook runs.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Start of the frame, before any physics step: read device or injected input.
  virtual void OnFrameBegin() {}
  /// Once per physics step, after every FixedUpdate: step the world, then hand out contacts.
  virtual void OnPhysicsStep(float /*step*/) {}
  /// After LateUpdate: draw the frame.
  virtual void OnDraw() {}
  /// Last thing of the frame, after deferred destroys and scene changes.
  virtual void OnFrameEnd() {}
};

}  // namespace engine
