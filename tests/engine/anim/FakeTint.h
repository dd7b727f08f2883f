// FakeTint: a component that only holds a tint, standing in for a drawable in animation tests.
#pragma once

#include "engine/anim/Tintable.h"
#include "engine/runtime/Component.h"

namespace engine {

class FakeTint : public Component, public Tintable {
 public:
  explicit FakeTint(Color start = Color::White()) : tint_(start) {}
  Color GetTint() const override { return tint_; }
  void SetTint(Color color) override {
    tint_ = color;
    ++writes;
  }
  int writes = 0;

 private:
  Color tint_;
};

}  // namespace engine
