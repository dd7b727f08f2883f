// Json: the value's accessors; reading goes through nlohmann's parser, writing through its string
// escaping, with numbers printed the way our files have always had them.
#include "engine/runtime/Json.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

const Json kNull;
const std::string kEmpty;

// Walks the text for nlohmann's lexer and keeps how far it has read, so that problems found
// while building (a duplicate key, nesting too deep) can name their place too.
class TrackedChars {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  TrackedChars(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
  reference operator*() const { return *at_; }
  TrackedChars& operator++() {
    *furthest_ = ++at_;
    return *this;
  }
  TrackedChars operator++(int) {
    TrackedChars before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackedChars& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** furthest_;
};

// Builds a Json from nlohmann's parse events; refuses a key given twice in one object.
class Builder {
 public:
  using Sax = nlohmann::json;

  Builder(std::string_view text, const char** furthest) : text_(text), furthest_(furthest) {}

  bool null() { return Add(Json(nullptr)); }
  bool boolean(bool b) { return Add(Json(b)); }
  bool number_integer(Sax::number_integer_t n) { return Add(Json(static_cast<double>(n))); }
  bool number_unsigned(Sax::number_unsigned_t n) { return Add(Json(static_cast<double>(n))); }
  bool number_float(Sax::number_float_t n, const Sax::string_t&) { return Add(Json(n)); }
  bool string(Sax::string_t& s) { return Add(Json(std::move(s))); }
  bool binary(Sax::binary_t&) { return false; }  // never produced when reading text
  bool start_object(std::size_t) { return Open(Json::Object()); }
  bool start_array(std::size_t) { return Open(Json::Array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Sax::string_t& name) {
    if (open_.back()->Contains(name)) {
      const std::string path = labels_.back().empty() ? name : labels_.back() + "." + name;
      return Fail(KeyStart(), "duplicate key " + Sax(path).dump(-1, ' ', false, Sax::error_handler_t::replace));
    }
    key_ = std::move(name);
    return true;
  }

  // `position` counts the bytes read up to and including the one the parser stopped at.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    return Fail(position > 0 ? position - 1 : 0, Reason(ex.what()));
  }

  std::optional<Json> Result() { return error_.message.empty() ? std::optional<Json>(std::move(root_)) : std::nullopt; }
  const Json::ParseError& Error() const { return error_; }

 private:
  static constexpr std::size_t kMaxDepth = 256;

  // nlohmann's message without its "[json.exception...] parse error at line 1, column 2: ".
  static std::string Reason(std::string what) {
    if (const auto close = what.find("] "); what.starts_with("[json.exception.") && close != std::string::npos) {
      what.erase(0, close + 2);
    }
    if (what.starts_with("parse error")) {
      if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    }
    return what;
  }

  std::size_t Read() const { return static_cast<std::size_t>(*furthest_ - text_.data()); }

  // The opening quote of the key just read (its closing quote is the last byte read).
  std::size_t KeyStart() const {
    std::size_t i = Read() - 1;
    while (i > 0) {
      --i;
      if (text_[i] != '"') continue;
      std::size_t slashes = 0;
      while (slashes < i && text_[i - 1 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 0) return i;
    }
    return i;
  }

  bool Fail(std::size_t at, std::string message) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error_ = {line, column, std::move(message)};
    return false;
  }

  // Places a finished value in the open array or object, or as the whole document.
  Json* Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back();
    if (parent.IsArray()) return &parent.Push(std::move(value));
    return &parent.Set(std::move(key_), std::move(value));
  }

  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(Json container) {
    if (open_.size() >= kMaxDepth) return Fail(Read() - 1, "nesting too deep");
    std::string label;
    if (!open_.empty()) {
      const std::string& outer = labels_.back();
      if (open_.back()->IsArray()) {
        label = outer + "[" + std::to_string(open_.back()->Size()) + "]";
      } else {
        label = outer.empty() ? key_ : outer + "." + key_;
      }
    }
    open_.push_back(Place(std::move(container)));
    labels_.push_back(std::move(label));
    return true;
  }

  bool Close() {
    open_.pop_back();
    labels_.pop_back();
    return true;
  }

  std::string_view text_;
  const char** furthest_;
  Json root_;
  std::vector<Json*> open_;          // the arrays and objects being filled, outermost first
  std::vector<std::string> labels_;  // their paths ("game", "tracks[2]"), for messages
  std::string key_;
  Json::ParseError error_;
};

void AppendString(std::string& out, const std::string& s) {
  out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Whole numbers below 1e15 as integers, anything else with 9 significant digits: enough for a
// float to come back exactly, and short enough to read.
void AppendNumber(std::string& out, double n) {
  char buf[32];
  if (std::floor(n) == n && std::fabs(n) < 1e15) {
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
  } else if (std::isfinite(n)) {
    std::snprintf(buf, sizeof buf, "%.9g", n);
  } else {
    std::snprintf(buf, sizeof buf, "null");
  }
  out += buf;
}

}  // namespace

const std::string& Json::AsString() const { return IsString() ? string_ : kEmpty; }

std::size_t Json::Size() const {
  if (IsArray()) return elements_.size();
  if (IsObject()) return members_.size();
  return 0;
}

const Json& Json::operator[](std::size_t index) const {
  return IsArray() && index < elements_.size() ? elements_[index] : kNull;
}

const Json& Json::operator[](std::string_view key) const {
  const Json* found = Find(key);
  return found ? *found : kNull;
}

const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [k, v] : members_) {
    if (k == key) return &v;
  }
  return nullptr;
}

Json& Json::Push(Json value) {
  if (IsNull()) type_ = Type::ARRAY;
  elements_.push_back(std::move(value));
  return elements_.back();
}

Json& Json::Set(std::string key, Json value) {
  if (IsNull()) type_ = Type::OBJECT;
  for (auto& [k, v] : members_) {
    if (k == key) { v = std::move(value); return v; }
  }
  members_.emplace_back(std::move(key), std::move(value));
  return members_.back().second;
}

std::string Json::Dump(int indent) const {
  std::string out;
  DumpTo(out, indent, 0);
  return out;
}

void Json::DumpTo(std::string& out, int indent, int depth) const {
  auto newline = [&](int d) {
    if (indent <= 0) return;
    out += '\n';
    out.append(static_cast<std::size_t>(indent * d), ' ');
  };
  switch (type_) {
    case Type::NUL: out += "null"; break;
    case Type::BOOL: out += bool_ ? "true" : "false"; break;
    case Type::NUMBER: AppendNumber(out, number_); break;
    case Type::STRING: AppendString(out, string_); break;
    case Type::ARRAY: {
      out += '[';
      for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (i) out += ',';
        newline(depth + 1);
        elements_[i].DumpTo(out, indent, depth + 1);
      }
      if (!elements_.empty()) newline(depth);
      out += ']';
      break;
    }
    case Type::OBJECT: {
      out += '{';
      for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i) out += ',';
        newline(depth + 1);
        AppendString(out, members_[i].first);
        out += indent > 0 ? ": " : ":";
        members_[i].second.DumpTo(out, indent, depth + 1);
      }
      if (!members_.empty()) newline(depth);
      out += '}';
      break;
    }
  }
}

std::optional<Json> Json::Parse(std::string_view text, ParseError* error) {
  const char* furthest = text.data();
  Builder builder(text, &furthest);
  nlohmann::json::sax_parse(TrackedChars(text.data(), &furthest), TrackedChars(text.data() + text.size(), &furthest),
                            &builder);
  std::optional<Json> value = builder.Result();
  if (!value && error) *error = builder.Error();
  return value;
}

}  // namespace engine
