#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Trace spans of a run's phases. After init every span is written to the trace as
// one text block when it ends, so children come before their parents. Spans opened
// before init or after shutDown record nothing. The system runs on one thread; the
// trace state is process-wide and unsynchronised.
namespace zarvane::telemetry {

class Span {
  struct StartToken {
    explicit StartToken() = default;
  };

 public:
  Span(StartToken, const char* name);
  Span(const Span&) = delete;
  Span& operator=(const Span&) = delete;
  // A span that was not ended explicitly ends when its last holder lets go.
  ~Span();

  // Ends the span and writes it; later calls do nothing.
  void end();

 private:
  friend std::shared_ptr<Span> startSpan(const char* name);
  friend class SpanScope;

  std::string name_;
  std::uint64_t traceIdHigh_ = 0;
  std::uint64_t traceIdLow_ = 0;
  std::uint64_t spanId_ = 0;
  std::uint64_t parentSpanId_ = 0;
  std::int64_t startNanoseconds_ = 0;  // since the Unix epoch
  std::int64_t startTicks_ = 0;        // steady clock, for the duration
  std::uint64_t traceGeneration_ = 0;  // the init whose trace it belongs to
  bool ended_ = false;
};

// Keeps a new span active while it lives: spans started meanwhile are its
// children. Destroying the scope ends the span unless someone else still holds it.
class SpanScope {
 public:
  explicit SpanScope(const char* name);
  SpanScope(const SpanScope&) = delete;
  SpanScope& operator=(const SpanScope&) = delete;
  ~SpanScope();

 private:
  std::shared_ptr<Span> span_;
};

// Writes the trace to the file at path, replacing an earlier trace. The file is
// only opened when it is a regular file with a single name or does not exist yet:
// a symbolic link, a device, a pipe or a hard link to another file is left
// untouched. A trace that cannot be written never fails the run.
void init(std::string_view path);
// Writes the trace to standard output.
void init();
// Writes what is still buffered and closes the trace; call it last.
void shutDown();

std::shared_ptr<Span> startSpan(const char* name);
SpanScope getSpanScope(const char* name);

}  // namespace zarvane::telemetry
