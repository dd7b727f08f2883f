// Object: ids count up from 1 for the whole process.
#include "engine/runtime/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

Object::Object(std::string name)
    : name_(std::move(name)), life_(std::make_shared<Lifetime>()), id_(g_nextId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
