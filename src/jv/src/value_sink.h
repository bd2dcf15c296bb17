#pragma once

#include <string_view>

namespace number {
class Number;
}

namespace zarvane::jv {

class JV;

// Takes a document value as a stream of events in document order: a container's start,
// its contents (in an object each value after its key), its end. Whoever produces the
// events keeps them well formed; a sink may throw when they are not.
class ValueSink {
 public:
  virtual ~ValueSink() = default;

  virtual void objectStart() = 0;
  virtual void objectEnd() = 0;
  virtual void arrayStart() = 0;
  virtual void arrayEnd() = 0;
  virtual void key(std::string_view key) = 0;
  virtual void null() = 0;
  virtual void boolean(bool value) = 0;
  virtual void number(const ::number::Number& value) = 0;
  virtual void string(std::string_view text) = 0;
  // The whole value under node, its objects in key byte order as a copy (JV::clone) has them.
  virtual void copy(const JV& node) = 0;
  // Offered a value that is written as it was read, before its events: a sink that keeps
  // such values whole (to tell them from changed ones) takes it and returns true.
  virtual bool takeAsRead(const JV&) { return false; }
};

}  // namespace zarvane::jv
