// Json: recursive-descent parser (RFC 8259, UTF-8 passed through) and writer.
#include "engine/runtime/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

const Json kNull;
const std::string kEmpty;

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<Json> Run(Json::ParseError* error) {
    SkipSpace();
    std::optional<Json> value = ParseValue(0);
    if (value) {
      SkipSpace();
      if (pos_ != text_.size()) {
        value.reset();
        Fail("unexpected text after the value");
      }
    }
    if (!value && error) *error = error_;
    return value;
  }

 private:
  static constexpr int kMaxDepth = 256;

  void Fail(std::string message) {
    if (!error_.message.empty()) return;
    int line = 1, column = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') { ++line; column = 1; } else { ++column; }
    }
    error_ = {line, column, std::move(message)};
  }

  void SkipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  bool Literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) == word) { pos_ += word.size(); return true; }
    return false;
  }

  std::optional<Json> ParseValue(int depth) {
    if (depth > kMaxDepth) { Fail("nesting too deep"); return std::nullopt; }
    if (pos_ >= text_.size()) { Fail("unexpected end of text"); return std::nullopt; }
    const char c = text_[pos_];
    if (c == '{') return ParseObject(depth);
    if (c == '[') return ParseArray(depth);
    if (c == '"') {
      std::optional<std::string> s = ParseString();
      if (!s) return std::nullopt;
      return Json(std::move(*s));
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber();
    if (Literal("true")) return Json(true);
    if (Literal("false")) return Json(false);
    if (Literal("null")) return Json(nullptr);
    Fail("expected a value");
    return std::nullopt;
  }

  std::optional<Json> ParseNumber() {
    const std::size_t start = pos_;
    if (text_[pos_] == '-') ++pos_;
    auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    if (pos_ < text_.size() && text_[pos_] == '0') {
      ++pos_;
    } else if (!digits()) {
      Fail("expected digits");
      return std::nullopt;
    }
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (!digits()) { Fail("expected digits after '.'"); return std::nullopt; }
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (!digits()) { Fail("expected exponent digits"); return std::nullopt; }
    }
    const std::string number(text_.substr(start, pos_ - start));
    const double value = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(value)) { Fail("number out of range"); return std::nullopt; }
    return Json(value);
  }

  static void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::optional<std::uint32_t> Hex4() {
    if (pos_ + 4 > text_.size()) { Fail("short \\u escape"); return std::nullopt; }
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      v <<= 4;
      if (h >= '0' && h <= '9') v |= static_cast<std::uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') v |= static_cast<std::uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') v |= static_cast<std::uint32_t>(h - 'A' + 10);
      else { Fail("bad \\u escape"); return std::nullopt; }
    }
    return v;
  }

  std::optional<std::string> ParseString() {
    ++pos_;  // opening quote
    std::string out;
    while (true) {
      if (pos_ >= text_.size()) { Fail("unterminated string"); return std::nullopt; }
      const char c = text_[pos_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) { Fail("control character in string"); return std::nullopt; }
      if (c != '\\') { out += c; continue; }
      if (pos_ >= text_.size()) { Fail("unterminated escape"); return std::nullopt; }
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::optional<std::uint32_t> cp = Hex4();
          if (!cp) return std::nullopt;
          if (*cp >= 0xD800 && *cp < 0xDC00 && text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            std::optional<std::uint32_t> low = Hex4();
            if (!low) return std::nullopt;
            if (*low >= 0xDC00 && *low < 0xE000) {
              *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
            }
          }
          AppendUtf8(out, *cp);
          break;
        }
        default: Fail("bad escape"); return std::nullopt;
      }
    }
  }

  std::optional<Json> ParseArray(int depth) {
    ++pos_;
    Json array = Json::Array();
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') { ++pos_; return array; }
    while (true) {
      SkipSpace();
      std::optional<Json> v = ParseValue(depth + 1);
      if (!v) return std::nullopt;
      array.Push(std::move(*v));
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') { ++pos_; continue; }
      if (pos_ < text_.size() && text_[pos_] == ']') { ++pos_; return array; }
      Fail("expected ',' or ']'");
      return std::nullopt;
    }
  }

  std::optional<Json> ParseObject(int depth) {
    ++pos_;
    Json object = Json::Object();
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == '}') { ++pos_; return object; }
    while (true) {
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != '"') { Fail("expected a member name"); return std::nullopt; }
      std::optional<std::string> key = ParseString();
      if (!key) return std::nullopt;
      SkipSpace();
      if (pos_ >= text_.size() || text_[pos_] != ':') { Fail("expected ':'"); return std::nullopt; }
      ++pos_;
      SkipSpace();
      std::optional<Json> v = ParseValue(depth + 1);
      if (!v) return std::nullopt;
      object.Set(std::move(*key), std::move(*v));
      SkipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') { ++pos_; continue; }
      if (pos_ < text_.size() && text_[pos_] == '}') { ++pos_; return object; }
      Fail("expected ',' or '}'");
      return std::nullopt;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Json::ParseError error_;
};

void DumpString(std::string& out, const std::string& s) {
  out += '"';
  for (const char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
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
    case Type::NUMBER: {
      if (std::floor(number_) == number_ && std::fabs(number_) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(number_));
        out += buf;
      } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.9g", number_);
        out += buf;
      }
      break;
    }
    case Type::STRING: DumpString(out, string_); break;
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
        DumpString(out, members_[i].first);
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
  return Parser(text).Run(error);
}

}  // namespace engine
