// MySingletonParent: the shared quitting flag, the creation step and the test reset.
#include "game/core/MySingletonParent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace game {
namespace {

bool g_quitting = false;

// A function-local static exists from its first use, so registration does not depend on the
// initialization order of globals.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

// The flag is tested first so that the answer stays true after the runtime is gone. With no
// runtime and no flag it is false.
bool MySingletonParent::Quitting() {
  if (g_quitting) return true;
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime && runtime->IsQuitting();
}

void MySingletonParent::Awake() {
  if (_persistent) GetRuntime().Scenes().DontDestroyOnLoad(&GetGameObject());
  OnAwake();
}

void MySingletonParent::OnApplicationQuit() { g_quitting = true; }

// The list is kept, not cleared: each MySingleton<T> registers only once per process, so an
// emptied list would leave later resets without its function.
void MySingletonParent::ResetForTests() {
  g_quitting = false;
  for (void (*reset)() : Resets()) reset();
}

void MySingletonParent::RegisterReset(void (*reset)()) { Resets().push_back(reset); }

std::string MySingletonParent::TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces (and enclosing classes), but not a "::" inside template arguments.
  int depth = 0;
  std::size_t start = 0;
  // Each "::" outside brackets moves start past it: "game::Foo<a::B>" sets start to 6 and gives
  // "Foo<a::B>".
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace game
