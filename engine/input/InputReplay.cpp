// InputReplay: line-by-line validation of replay files and their writing.
#include "engine/input/InputReplay.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/runtime/FileAccess.h"

namespace engine {
namespace {

// Whole numbers beyond this are no longer exact in a JSON number.
constexpr double kLargestFrame = 9007199254740992.0;

// Must stay the inverse of TypeFromName: a name that function does not know would make a written
// replay fail to load. The final return only serves values outside the enum.
const char* TypeName(InputEvent::Type type) {
  switch (type) {
    case InputEvent::Type::DOWN: return "down";
    case InputEvent::Type::MOVE: return "move";
    case InputEvent::Type::UP: return "up";
    case InputEvent::Type::KEY: return "key";
    case InputEvent::Type::HOVER: return "hover";
  }
  return "down";
}

// Matching is exact and case-sensitive, so "Down" is unknown.
std::optional<InputEvent::Type> TypeFromName(const std::string& name) {
  if (name == "down") return InputEvent::Type::DOWN;
  if (name == "move") return InputEvent::Type::MOVE;
  if (name == "up") return InputEvent::Type::UP;
  if (name == "key") return InputEvent::Type::KEY;
  if (name == "hover") return InputEvent::Type::HOVER;
  return std::nullopt;
}

std::string_view TrimLine(std::string_view line) {
  // Stripping the carriage return lets files with Windows line ends parse. Leading blanks stay, so
  // the column in a JSON error still fits the original line.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  return line;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Reads one line's event; the message names the first problem found.
std::optional<InputEvent> ReadEvent(std::string_view line, std::string& problem) {
  Json::ParseError error;
  const std::optional<Json> parsed = Json::Parse(line, &error);
  if (!parsed) {
    problem = "not valid JSON (column " + std::to_string(error.column) + ": " + error.message + ")";
    return std::nullopt;
  }
  const Json& json = *parsed;
  if (!json.IsObject()) {
    problem = "expected one object per line";
    return std::nullopt;
  }

  InputEvent event;
  const Json* frame = json.Find("frame");
  if (!frame) {
    problem = "missing \"frame\"";
    return std::nullopt;
  }
  const double f = frame->AsNumber(-1.0);
  // 3.0 passes and 1.5 does not. The upper bound also keeps the cast to a 64-bit integer in range,
  // and a non-number is refused whatever AsNumber returned for it.
  if (!frame->IsNumber() || f < 0.0 || std::floor(f) != f || f > kLargestFrame) {
    problem = "\"frame\" must be a whole number from 0";
    return std::nullopt;
  }
  event.frame = static_cast<std::int64_t>(f);

  const Json* type = json.Find("type");
  if (!type || !type->IsString()) {
    problem = "missing \"type\" (down, move, up, key or hover)";
    return std::nullopt;
  }
  const std::optional<InputEvent::Type> kind = TypeFromName(type->AsString());
  if (!kind) {
    problem = "unknown type \"" + type->AsString() + "\" (expected down, move, up, key or hover)";
    return std::nullopt;
  }
  event.type = *kind;

  // Key events return from inside this block, so a button or position on such a line is neither
  // required nor checked.
  if (event.type == InputEvent::Type::KEY) {
    const Json* key = json.Find("key");
    if (!key || !key->IsString() || key->AsString().empty()) {
      problem = "a key event needs a \"key\" name";
      return std::nullopt;
    }
    event.key = key->AsString();
    if (const Json* released = json.Find("released")) {
      if (!released->IsBool()) {
        problem = "\"released\" must be true or false";
        return std::nullopt;
      }
      event.released = released->AsBool();
    }
    return event;
  }

  const Json* button = json.Find("button");
  // Comparing with exactly 0 and 1 refuses 0.5 instead of letting the cast below truncate it to 0.
  // HOVER lines need a button too, which ToJson writes for them.
  if (!button || !button->IsNumber() || (button->AsNumber() != 0.0 && button->AsNumber() != 1.0)) {
    problem = "\"button\" must be 0 or 1";
    return std::nullopt;
  }
  event.button = static_cast<int>(button->AsNumber());
  for (const char* axis : {"x", "y"}) {
    const Json* v = json.Find(axis);
    // The range test is written as a negation so that a NaN, for which every comparison is false,
    // would be refused as well.
    if (!v || !v->IsNumber() || !(v->AsNumber() >= 0.0 && v->AsNumber() <= 1.0)) {
      problem = std::string("\"") + axis + "\" must be a number from 0 to 1";
      return std::nullopt;
    }
  }
  // Both members are known to be present and numeric after the loop, so these lookups need no
  // fallback.
  event.position = {static_cast<float>(json["x"].AsNumber()), static_cast<float>(json["y"].AsNumber())};
  // On down, move and up lines a "released" member is ignored, whatever its type.
  if (const Json* released = json.Find("released"); released && event.type == InputEvent::Type::HOVER) {
    if (!released->IsBool()) {
      problem = "\"released\" must be true or false";
      return std::nullopt;
    }
    event.released = released->AsBool();
  }
  return event;
}

}  // namespace

std::string ReplayLoad::Describe(std::string_view source) const {
  std::string out;
  for (const ReplayProblem& p : problems) {
    // The line break goes before every entry but the first, so the text has no trailing newline.
    if (!out.empty()) out += '\n';
    out += source;
    out += ':';
    out += std::to_string(p.line);
    out += ": ";
    out += p.message;
  }
  return out;
}

// Reading goes on after a bad line, so one pass reports the first problem of every faulty line
// rather than stopping at the first of them.
ReplayLoad InputReplay::Parse(std::string_view text) {
  ReplayLoad result;
  std::int64_t lastFrame = 0;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // Blank lines are counted before they are skipped, so reported numbers match those in a text
    // editor.
    ++lineNumber;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimLine(text.substr(start, end - start));
    // For a last line without a newline, end is the text size and start lands one past it, which
    // ends the loop. A text that ends in a newline yields no extra empty line.
    start = end + 1;
    if (IsBlank(line)) continue;

    std::string problem;
    std::optional<InputEvent> event = ReadEvent(line, problem);
    // Equal frames are fine, since several events may share one. A refused line leaves lastFrame
    // alone: with frames 5, 3, 4 the second and third lines are both reported against 5.
    if (event && event->frame < lastFrame) {
      problem = "frame " + std::to_string(event->frame) + " comes before frame " +
                std::to_string(lastFrame) + " of an earlier line";
      event.reset();
    }
    if (!event) {
      result.problems.push_back({lineNumber, std::move(problem)});
      continue;
    }
    lastFrame = event->frame;
    result.events.push_back(std::move(*event));
  }
  // One problem discards all the events, so a caller that forgets to check Ok() gets an empty
  // replay and not a partial one.
  if (!result.Ok()) result.events.clear();
  return result;
}

ReplayLoad InputReplay::Load(const std::string& path) {
  std::string text;
  if (const FileAccessResult read = FileAccess::ReadBounded(path, kMaxFileBytes, text); !read) {
    ReplayLoad result;
    result.problems.push_back({0, "cannot use the replay file: " + read.error});
    return result;
  }
  return Parse(text);
}

Json InputReplay::ToJson(const InputEvent& event) {
  Json json = Json::Object();
  // An event that was never given a frame carries -1, which ReadEvent would refuse, so it is
  // written as frame 0.
  json.Set("frame", Json(event.frame < 0 ? std::int64_t{0} : event.frame));
  json.Set("type", TypeName(event.type));
  if (event.type == InputEvent::Type::KEY) {
    json.Set("key", event.key);
    if (event.released) json.Set("released", true);
  } else {
    // Position is written even for a HOVER that left the view, because ReadEvent demands button, x
    // and y on every line that is not a key event.
    json.Set("button", event.button);
    json.Set("x", event.position.x);
    json.Set("y", event.position.y);
    if (event.type == InputEvent::Type::HOVER && event.released) json.Set("released", true);
  }
  return json;
}

// Events are written in the order given, without sorting. Parse accepts the result only if their
// frames never decrease, which holds for a recording made by Input within one run.
std::string InputReplay::Write(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& event : events) {
    out += ToJson(event).Dump();
    out += '\n';
  }
  return out;
}

bool InputReplay::Save(const std::string& path, const std::vector<InputEvent>& events,
                       std::string* error) {
  const int fd = FileAccess::OpenForWriting(path, false);
  // The short circuit keeps WriteAll from being called with an invalid descriptor.
  const bool written = fd >= 0 && FileAccess::WriteAll(fd, Write(events));
  // Kept apart from the write result so that the descriptor is closed even after a failed write. A
  // failing close counts as a failed save, because some file systems report write errors only
  // then.
  const bool closed = fd >= 0 && ::close(fd) == 0;
  if (!written || !closed) {
    if (error) *error = "cannot write the replay file " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
