#include <cmath>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/src/assertions.h"
#include "jv/src/jv.h"

// Deep equality and hashing of values, both without recursion.
namespace zarvane::jv {

namespace {

std::uint64_t combine(std::uint64_t seed, std::uint64_t hash) {
  return seed ^ (hash + 0x9e3779b9 + (seed << 6) + (seed >> 2));
}

std::uint64_t bytesHash(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// The hash of a scalar, or the starting seed of a container.
std::uint64_t shallowHash(const JV& node) {
  const auto seed = static_cast<std::uint64_t>(node.type());
  switch (node.type()) {
    case JV::Type::Null: return combine(seed, 0);
    case JV::Type::Boolean: return combine(seed, node.boolean() ? 1 : 0);
    // The number's own hash follows its value as comparison does, not its kind.
    case JV::Type::Number: return combine(seed, node.number().hash());
    case JV::Type::String: return combine(seed, bytesHash(node.string()));
    case JV::Type::Array:
    case JV::Type::Object: return combine(seed, node.size());
  }
  ZARVANE_UNREACHABLE();
}

number::Number exactly(const number::Number& value) {
  using Big = number::Number::DynamicStorage;
  switch (value.kind()) {
    case number::Number::Kind::Int64: return number::Number(Big(value.int64Value()));
    case number::Number::Kind::UInt64: return number::Number(Big(value.uint64Value()));
    case number::Number::Kind::Double: return number::Number(Big(value.doubleValue()));
    case number::Number::Kind::Dynamic: return value;
  }
  ZARVANE_UNREACHABLE();
}

// True when the exact difference is below 2^-52 in magnitude. Native integers subtract
// modulo 2^64, so every mixed pair takes the exact route of big values.
bool numbersClose(const number::Number& left, const number::Number& right) {
  constexpr double epsilon = 2.220446049250313e-16;
  using Kind = number::Number::Kind;
  const bool leftInteger = left.kind() == Kind::Int64 || left.kind() == Kind::UInt64;
  const bool rightInteger = right.kind() == Kind::Int64 || right.kind() == Kind::UInt64;
  if (leftInteger && rightInteger) return left.compare(right) == 0;
  if (left.kind() == Kind::Double && right.kind() == Kind::Double) {
    // IEEE subtraction rounds the exact difference, which is what is compared.
    return std::fabs(left.doubleValue() - right.doubleValue()) < epsilon;
  }
  // A big value equals the number written as it, whichever kind holds that ("1e431" and
  // its 432 digits), though their binary values differ.
  if ((left.kind() == Kind::Dynamic || right.kind() == Kind::Dynamic) && left.compare(right) == 0) return true;
  number::Number difference = exactly(left);
  difference -= exactly(right);
  return difference.compare(epsilon) < 0 && difference.compare(-epsilon) > 0;
}

bool isContainer(const JV& node) {
  return node.type() == JV::Type::Array || node.type() == JV::Type::Object;
}

// Compares kinds and scalars; for two containers of one size, queues their child pairs.
bool shallowEqual(const JV& left, const JV& right, std::vector<std::pair<const JV*, const JV*>>& pending) {
  if (left.type() != right.type()) return false;
  switch (left.type()) {
    case JV::Type::Null: return true;
    case JV::Type::Boolean: return left.boolean() == right.boolean();
    case JV::Type::Number: return left.number().compare(right.number()) == 0;
    case JV::Type::String: return left.string() == right.string();
    case JV::Type::Array: {
      if (left.size() != right.size()) return false;
      for (std::size_t index = 0; index < left.size(); ++index) {
        pending.emplace_back(left.array()[index].get(), right.array()[index].get());
      }
      return true;
    }
    case JV::Type::Object: {
      if (left.size() != right.size()) return false;
      auto other = right.object().begin();
      for (const auto& [key, value] : left.object()) {
        if (key != other->first) return false;
        pending.emplace_back(value.get(), other->second.get());
        ++other;
      }
      return true;
    }
  }
  ZARVANE_UNREACHABLE();
}

}  // namespace

bool JV::equal(const JV& other) const {
  std::vector<std::pair<const JV*, const JV*>> pending;
  if (!shallowEqual(*this, other, pending)) return false;
  while (!pending.empty()) {
    auto [left, right] = pending.back();
    pending.pop_back();
    if (left != right && !shallowEqual(*left, *right, pending)) return false;
  }
  return true;
}

bool JV::equalCoalesceInt(const JV& other) const {
  if (type() == Type::Number && other.type() == Type::Number) return numbersClose(number(), other.number());
  return equal(other);
}

std::uint64_t JV::hash() const {
  if (!isContainer(*this)) return shallowHash(*this);
  // Post-order over an explicit stack: a container's seed takes each child's hash in turn.
  struct Frame {
    const JV* node;
    std::uint64_t seed;
    std::size_t nextIndex = 0;
    JVObject::const_iterator nextMember{};
  };
  std::vector<Frame> stack;
  auto enter = [&stack](const JV& node) {
    Frame frame{&node, shallowHash(node)};
    if (node.type() == Type::Object) frame.nextMember = node.object().begin();
    stack.push_back(frame);
  };
  enter(*this);
  while (true) {
    Frame& frame = stack.back();
    if (frame.nextIndex < frame.node->size()) {
      const JV* child;
      if (frame.node->type() == Type::Array) {
        child = frame.node->array()[frame.nextIndex].get();
      } else {
        frame.seed = combine(frame.seed, bytesHash(frame.nextMember->first));
        child = frame.nextMember->second.get();
        ++frame.nextMember;
      }
      ++frame.nextIndex;
      if (isContainer(*child)) {
        enter(*child);
      } else {
        frame.seed = combine(frame.seed, shallowHash(*child));
      }
      continue;
    }
    const std::uint64_t finished = frame.seed;
    stack.pop_back();
    if (stack.empty()) return finished;
    stack.back().seed = combine(stack.back().seed, finished);
  }
}

}  // namespace zarvane::jv
