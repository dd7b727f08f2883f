// StoreValue: one typed entry of the settings store (text, 32-bit integer or boolean).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

/// The entry types keep their identity: a text "1" is not the integer 1.
using StoreValue = std::variant<std::string, std::int32_t, bool>;

/// Every entry, ordered by key.
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

/// The value as a report line shows it: text quoted, integers in decimal, booleans as words.
inline std::string StoreValueText(const StoreValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  return std::get<bool>(value) ? "true" : "false";
}

}  // namespace engine
