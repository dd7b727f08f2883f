// CommandLine: option table, value parsing and the file checks made before a run starts.
#include "engine/platform/CommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine {
namespace {

std::string Problem(std::string_view program, std::string_view text) {
  return std::string(program) + ": " + std::string(text) + " (see --help)";
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// What an option does with its value; an empty string back means fine, otherwise the problem.
using Apply = std::function<std::string(LaunchOptions&, std::string_view)>;

struct OptionSpec {
  std::string_view name;
  std::string_view valueName;  // empty: a flag without value
  std::string_view help;
  Apply apply;
};

std::string NeedsPath(std::string_view name, std::string_view value, std::string& field) {
  if (value.empty()) return "option " + std::string(name) + " needs a file name";
  field = std::string(value);
  return {};
}

const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> options = {
      {"--help", "", "show this help and exit",
       [](LaunchOptions& o, std::string_view) { o.help = true; return std::string(); }},
      {"--headless", "", "draw offscreen with the software renderer; no window, no display",
       [](LaunchOptions& o, std::string_view) {
         o.headless = true;
         return std::string();
       }},
      {"--renderer", "accelerated|software|none",
       "how frames are drawn (none: simulate only, no window)",
       [](LaunchOptions& o, std::string_view v) {
         if (v == "accelerated") o.renderer = RendererKind::ACCELERATED;
         else if (v == "software") o.renderer = RendererKind::SOFTWARE;
         else if (v == "none") o.renderer = RendererKind::NONE;
         else return "option --renderer takes accelerated, software or none, not '" + std::string(v) + "'";
         return std::string();
       }},
      {"--data-dir", "DIR", "folder for settings and window state (default: the user's data folder)",
       [](LaunchOptions& o, std::string_view v) {
         if (v.empty()) return std::string("option --data-dir needs a folder name");
         o.dataDir = std::string(v);
         return std::string();
       }},
      {"--seed", "N", "seed of the game's random numbers (a whole number from 0)",
       [](LaunchOptions& o, std::string_view v) {
         std::uint64_t seed = 0;
         if (!ParseInteger(v, seed)) {
           return "option --seed needs a whole number from 0, not '" + std::string(v) + "'";
         }
         o.seed = seed;
         return std::string();
       }},
      {"--fixed-dt", "S", "fixed frame time in seconds, above 0 and at most 1 (headless: 1/60)",
       [](LaunchOptions& o, std::string_view v) {
         double dt = 0.0;
         if (!ParseSeconds(v, dt) || dt <= 0.0 || dt > 1.0) {
           return "option --fixed-dt needs seconds above 0 and at most 1, not '" + std::string(v) + "'";
         }
         o.fixedDt = dt;
         return std::string();
       }},
      {"--seconds", "S", "quit after this many seconds of frame time",
       [](LaunchOptions& o, std::string_view v) {
         double s = 0.0;
         if (!ParseSeconds(v, s) || s <= 0.0) {
           return "option --seconds needs a number of seconds above 0, not '" + std::string(v) + "'";
         }
         o.seconds = s;
         return std::string();
       }},
      {"--frames", "N", "quit after this many frames",
       [](LaunchOptions& o, std::string_view v) {
         std::int64_t n = 0;
         if (!ParseInteger(v, n) || n < 1) {
           return "option --frames needs a whole number from 1, not '" + std::string(v) + "'";
         }
         o.frames = n;
         return std::string();
       }},
      {"--mute", "", "no sound (the game runs as if the sound device were silent)",
       [](LaunchOptions& o, std::string_view) {
         o.mute = true;
         return std::string();
       }},
      {"--input", "FILE", "replay device input from this JSON Lines file",
       [](LaunchOptions& o, std::string_view v) { return NeedsPath("--input", v, o.inputFile); }},
      {"--record", "FILE", "record device input to this JSON Lines file",
       [](LaunchOptions& o, std::string_view v) { return NeedsPath("--record", v, o.recordFile); }},
      {"--screenshot", "FILE", "save the last frame as a PNG picture",
       [](LaunchOptions& o, std::string_view v) { return NeedsPath("--screenshot", v, o.screenshotFile); }},
      {"--report", "FILE", "write a JSON report of the run at exit",
       [](LaunchOptions& o, std::string_view v) { return NeedsPath("--report", v, o.reportFile); }},
      {"--log", "FILE", "also write the log to this file",
       [](LaunchOptions& o, std::string_view v) { return NeedsPath("--log", v, o.logFile); }},
      {"--autoplay", "", "let the computer play",
       [](LaunchOptions& o, std::string_view) {
         o.autoplay = true;
         return std::string();
       }},
  };
  return options;
}

const OptionSpec* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const OptionSpec& spec : Options()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

// Empty when the file can be written; otherwise why not. A file that does not exist yet is
// created and removed again, which is the only sure test (permissions, read-only mounts,
// missing folders all show up).
std::string WriteProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return {};
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(path.c_str());
  return {};
}

std::string ReadProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

}  // namespace

std::optional<double> LaunchOptions::FixedFrameTime() const {
  if (fixedDt) return fixedDt;
  if (Windowless()) return 1.0 / 60.0;
  return std::nullopt;
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args, std::string_view program) {
  LaunchOptions options;
  bool rendererGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const OptionSpec* spec = FindOption(name);
    if (!spec) {
      const bool looksLikeOption = arg.starts_with("-");
      return {std::nullopt, kUsageError,
              Problem(program, looksLikeOption ? "unknown option '" + std::string(name) + "'"
                                      : "unexpected argument '" + std::string(arg) + "'")};
    }
    std::string_view value;
    if (spec->valueName.empty()) {
      if (inlineValue) {
        return {std::nullopt, kUsageError, Problem(program, "option " + std::string(spec->name) + " takes no value")};
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return {std::nullopt, kUsageError,
              Problem(program, "option " + std::string(spec->name) + " needs a value (" +
                      std::string(spec->valueName) + ")")};
    }
    if (std::string problem = spec->apply(options, value); !problem.empty()) {
      return {std::nullopt, kUsageError, Problem(program, problem)};
    }
    if (spec->name == "--renderer") rendererGiven = true;
  }
  if (options.help) return {options, 0, HelpText(program)};
  if (options.headless && !rendererGiven) options.renderer = RendererKind::SOFTWARE;
  if (options.headless && options.renderer == RendererKind::ACCELERATED) {
    return {std::nullopt, kUsageError,
            Problem(program, "--headless draws offscreen and cannot use the accelerated renderer")};
  }
  return {options, 0, {}};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, std::string_view program) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return Parse(args, program);
}

std::string CommandLine::HelpText(std::string_view program) {
  std::string text = "Usage: " + std::string(program) + " [options]\n\nOptions:\n";
  for (const OptionSpec& spec : Options()) {
    std::string left = "  " + std::string(spec.name);
    if (!spec.valueName.empty()) left += " " + std::string(spec.valueName);
    constexpr std::size_t kColumn = 40;
    left += left.size() < kColumn ? std::string(kColumn - left.size(), ' ') : "  ";
    text += left + std::string(spec.help) + "\n";
  }
  return text;
}

std::optional<std::string> CommandLine::CheckFiles(const LaunchOptions& options, std::string_view program) {
  if (!options.inputFile.empty()) {
    if (std::string why = ReadProblem(options.inputFile); !why.empty()) {
      return std::string(program) + ": cannot read the input file '" + options.inputFile + "': " + why;
    }
  }
  const std::pair<const std::string*, std::string_view> outputs[] = {
      {&options.reportFile, "report"},
      {&options.recordFile, "record"},
      {&options.screenshotFile, "screenshot"},
      {&options.logFile, "log"},
  };
  for (const auto& [path, what] : outputs) {
    if (path->empty()) continue;
    if (std::string why = WriteProblem(*path); !why.empty()) {
      return std::string(program) + ": cannot write the " + std::string(what) + " file '" + *path + "': " + why;
    }
  }
  return std::nullopt;
}

}  // namespace engine
