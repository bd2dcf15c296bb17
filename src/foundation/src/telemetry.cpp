#include "foundation/src/telemetry.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "foundation/src/shared_folder_links.h"

namespace zarvane::telemetry {
namespace {

struct TraceState {
  std::FILE* out = nullptr;
  bool ownsOut = false;
  std::uint64_t generation = 0;  // 0 while no trace is written
  std::uint64_t lastGeneration = 0;
  std::string serviceName;
  std::uint64_t randomState = 0;
  std::vector<const Span*> activeSpans;
};

TraceState& state() {
  static TraceState trace;
  return trace;
}

// splitmix64: identifiers only need to be distinct, not secret.
std::uint64_t nextRandom() {
  std::uint64_t z = (state().randomState += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t nextIdentifier() {
  for (;;) {
    if (const auto id = nextRandom(); id != 0) return id;
  }
}

std::int64_t steadyTicks() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t epochNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The trace file is opened without following a symbolic link and without
// truncating anything but a regular file that has no other name, so a checkout
// carrying a link or a device under the trace's name cannot have its target
// emptied. O_NONBLOCK keeps a named pipe from blocking the open. Nor is it written
// when it is another user's file in a shared folder (as the kernel's
// protected_regular refuses): anyone may have put it there for the run to fill;
// the run goes on without its trace, and says so.
std::FILE* openTraceFile(const std::string& path) {
  const std::filesystem::path given(path);
  const std::string folderPath = given.has_parent_path() ? given.parent_path().string() : ".";
  const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return nullptr;
  const int fd = ::openat(folder, given.filename().c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0666);
  // Where the kernel refuses it itself, it is named all the same.
  const int error = errno;
  struct stat status {};
  const bool found = fd >= 0 ? ::fstat(fd, &status) == 0
                             : error == EACCES &&
                                   ::fstatat(folder, given.filename().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
  const bool others = found && othersEntryInSharedFolder(folder, status.st_uid);
  ::close(folder);
  if (others) {
    if (fd >= 0) ::close(fd);
    std::fprintf(stderr, "%s\n",
                 fmt::format("Not writing the trace to {}: it is a file of user {} in the shared folder {} (sticky "
                             "and writable by all)",
                             path, userName(status.st_uid), folderPath)
                     .c_str());
    return nullptr;
  }
  if (fd < 0) return nullptr;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 || ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "w");
  if (file == nullptr) {
    ::close(fd);
    return nullptr;
  }
  // Spans are small; a large buffer keeps system calls rare when many end.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  return file;
}

void startTrace(std::FILE* out, bool ownsOut) {
  shutDown();
  auto& trace = state();
  if (out == nullptr) return;
  trace.out = out;
  trace.ownsOut = ownsOut;
  trace.generation = ++trace.lastGeneration;
  const char* serviceName = std::getenv("OTEL_SERVICE_NAME");
  trace.serviceName = serviceName != nullptr ? serviceName : "";
  if (trace.randomState == 0) {
    std::random_device device;
    trace.randomState = (std::uint64_t{device()} << 32) ^ device() ^ static_cast<std::uint64_t>(epochNanoseconds());
  }
}

}  // namespace

Span::Span(StartToken, const char* name) : name_(name) {
  auto& trace = state();
  traceGeneration_ = trace.generation;
  if (traceGeneration_ == 0) return;
  spanId_ = nextIdentifier();
  // A scope left open across a restart of the trace parents nothing in the new one.
  if (!trace.activeSpans.empty() && trace.activeSpans.back()->traceGeneration_ == traceGeneration_) {
    const Span& parent = *trace.activeSpans.back();
    traceIdHigh_ = parent.traceIdHigh_;
    traceIdLow_ = parent.traceIdLow_;
    parentSpanId_ = parent.spanId_;
  } else {
    traceIdHigh_ = nextIdentifier();
    traceIdLow_ = nextRandom();
  }
  startNanoseconds_ = epochNanoseconds();
  startTicks_ = steadyTicks();
}

Span::~Span() { end(); }

void Span::end() {
  if (ended_) return;
  ended_ = true;
  auto& trace = state();
  if (traceGeneration_ == 0 || traceGeneration_ != trace.generation) return;
  const auto duration = steadyTicks() - startTicks_;
  fmt::memory_buffer block;
  fmt::format_to(std::back_inserter(block),
                 "{{\n"
                 "  name          : {}\n"
                 "  trace_id      : {:016x}{:016x}\n"
                 "  span_id       : {:016x}\n"
                 "  parent_span_id: {:016x}\n"
                 "  start         : {}\n"
                 "  duration      : {}\n"
                 "  scope         : zarvane\n",
                 name_, traceIdHigh_, traceIdLow_, spanId_, parentSpanId_, startNanoseconds_, duration);
  if (!trace.serviceName.empty()) fmt::format_to(std::back_inserter(block), "  service.name  : {}\n", trace.serviceName);
  block.append(std::string_view("}\n"));
  // A failing write (disk full) loses trace text only; the run goes on.
  std::fwrite(block.data(), 1, block.size(), trace.out);
}

SpanScope::SpanScope(const char* name) : span_(startSpan(name)) {
  if (span_->traceGeneration_ != 0) state().activeSpans.push_back(span_.get());
}

SpanScope::~SpanScope() {
  auto& active = state().activeSpans;
  // Scopes normally end in reverse order; search anyway so that one outliving a
  // later scope cannot leave a dangling parent behind.
  const auto found = std::find(active.rbegin(), active.rend(), span_.get());
  if (found != active.rend()) active.erase(std::next(found).base());
}

void init(std::string_view path) { startTrace(openTraceFile(std::string(path)), true); }

void init() { startTrace(stdout, false); }

void shutDown() {
  auto& trace = state();
  if (trace.out != nullptr) {
    if (trace.ownsOut) {
      std::fclose(trace.out);
    } else {
      std::fflush(trace.out);
    }
  }
  trace.out = nullptr;
  trace.generation = 0;
}

std::shared_ptr<Span> startSpan(const char* name) {
  // Without a trace every caller shares one span that records nothing, so
  // untraced runs pay no allocation per span.
  if (state().generation == 0) {
    static const auto silentSpan = std::make_shared<Span>(Span::StartToken(), "");
    return silentSpan;
  }
  return std::make_shared<Span>(Span::StartToken(), name);
}

SpanScope getSpanScope(const char* name) { return SpanScope(name); }

}  // namespace zarvane::telemetry
