#pragma once

#include "jv/src/jv.h"

namespace zarvane::jv {

// A member of another kind than a typed accessor expects. `node` is the object, as the
// readers of documents report it; `member` is the value at fault (null when the object has
// no member under the key), where a configuration file's refusal points.
class JVKindError : public JVError {
 public:
  JVKindError(const std::string& message, const JV* object, const JV* member)
      : JVError(message, object), member(member) {}

  const JV* member;
};

// The value an error of a reader is about: the member of the wrong kind itself, or else the
// error's node (null when there is none).
const JV* valueAtFault(const JVError& error);

}  // namespace zarvane::jv
