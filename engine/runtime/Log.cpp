// Log: process-wide sinks; the engine runs on one thread, so no locking is needed.
#include "engine/runtime/Log.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/runtime/FileAccess.h"

namespace engine {
namespace {

// Keeps one shared state that each line passes through: warnings are counted, then the line goes
// to stderr if allowed, to the open file, and last to the sinks. A ScopedLogCapture is one such
// sink, and also raises a counter that silences stderr while it lives.
struct LogState {
  bool echo = true;
  bool verbose = false;
  int captures = 0;
  int warnings = 0;
  int nextId = 1;
  int file = -1;  // close-on-exec, so a started browser does not inherit it
  std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::WARNING) ++s.warnings;
  const char* prefix = level == LogLevel::WARNING ? "warning: " : "";
  const bool console = level == LogLevel::WARNING || s.verbose;
  // A count rather than a flag, so with overlapping captures stderr stays quiet until the last one
  // ends.
  if (s.echo && console && s.captures == 0) {
    // The view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  if (s.file >= 0) {
    std::string line = prefix;
    line.append(text);
    line.push_back('\n');
    FileAccess::WriteAll(s.file, line);  // a full disk loses log lines, nothing else
  }
  // Copy: a sink may remove itself while being told.
  const auto sinks = s.sinks;
  for (const auto& [id, sink] : sinks) sink(level, text);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::INFO, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
int Log::WarningCount() { return State().warnings; }
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetVerbose(bool verbose) { State().verbose = verbose; }
bool Log::Verbose() { return State().verbose; }

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  // Closed before the new file is opened, so if that fails, lines go to no file.
  if (s.file >= 0) ::close(s.file);
  s.file = -1;
  if (path.empty()) return true;
  s.file = FileAccess::OpenForWriting(path, true);
  return s.file >= 0;
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  // Ids count up and are not reused, so removing an old id cannot hit a newer sink.
  const int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

ScopedLogCapture::ScopedLogCapture() {
  ++State().captures;
  // The sink holds this object's address, so the capture must stay in place until its destructor
  // removes the sink.
  sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

ScopedLogCapture::~ScopedLogCapture() {
  Log::RemoveSink(sinkId_);
  --State().captures;
}

bool ScopedLogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int ScopedLogCapture::Count(std::string_view text) const {
  int n = 0;
  // Compares the whole text without the "warning: " prefix, which sinks do not receive.
  for (const Line& line : lines_) n += line.text == text ? 1 : 0;
  return n;
}

int ScopedLogCapture::Warnings() const {
  int n = 0;
  for (const Line& line : lines_) n += line.level == LogLevel::WARNING ? 1 : 0;
  return n;
}

}  // namespace engine
