// Json: a small JSON value read and written through nlohmann-json, for tuning files, replays and reports.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Json {
 public:
  enum class Type { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT };

  Json() = default;
  Json(std::nullptr_t) {}
  Json(bool b) : type_(Type::BOOL), bool_(b) {}
  Json(int n) : type_(Type::NUMBER), number_(n) {}
  Json(std::int64_t n) : type_(Type::NUMBER), number_(static_cast<double>(n)) {}
  Json(double n) : type_(Type::NUMBER), number_(n) {}
  Json(float n) : type_(Type::NUMBER), number_(n) {}
  Json(const char* s) : type_(Type::STRING), string_(s) {}
  Json(std::string s) : type_(Type::STRING), string_(std::move(s)) {}
  Json(std::string_view s) : type_(Type::STRING), string_(s) {}

  static Json Array() { Json j; j.type_ = Type::ARRAY; return j; }
  static Json Object() { Json j; j.type_ = Type::OBJECT; return j; }

  Type GetType() const { return type_; }
  bool IsNull() const { return type_ == Type::NUL; }
  bool IsBool() const { return type_ == Type::BOOL; }
  bool IsNumber() const { return type_ == Type::NUMBER; }
  bool IsString() const { return type_ == Type::STRING; }
  bool IsArray() const { return type_ == Type::ARRAY; }
  bool IsObject() const { return type_ == Type::OBJECT; }

  bool AsBool(bool fallback = false) const { return IsBool() ? bool_ : fallback; }
  double AsNumber(double fallback = 0.0) const { return IsNumber() ? number_ : fallback; }
  const std::string& AsString() const;

  /// Array length or number of object members; 0 otherwise.
  std::size_t Size() const;
  /// Array element; a null value when out of range or not an array.
  const Json& operator[](std::size_t index) const;
  /// Object member; a null value when missing or not an object.
  const Json& operator[](std::string_view key) const;
  /// Object member or nullptr.
  const Json* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  /// Object members in the order they were written.
  const std::vector<std::pair<std::string, Json>>& Members() const { return members_; }
  const std::vector<Json>& Elements() const { return elements_; }

  /// Appends to an array (a null value becomes an empty array first).
  Json& Push(Json value);
  /// Sets an object member, replacing one of the same key (a null value becomes an object first).
  Json& Set(std::string key, Json value);

  /// Compact single-line text, or indented with `indent` spaces when positive.
  std::string Dump(int indent = 0) const;

  struct ParseError {
    int line = 0;
    int column = 0;
    std::string message;
  };
  /// Parses exactly one value; trailing non-space text is an error, and so is a key given twice
  /// in one object (the message names it by its path, "game.targetFrameRate"). Line and column
  /// count from 1, the column in bytes.
  static std::optional<Json> Parse(std::string_view text, ParseError* error = nullptr);

 private:
  void DumpTo(std::string& out, int indent, int depth) const;

  Type type_ = Type::NUL;
  bool bool_ = false;
  double number_ = 0.0;
  std::string string_;
  std::vector<Json> elements_;
  std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace engine
