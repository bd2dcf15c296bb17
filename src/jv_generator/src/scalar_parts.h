#pragma once
#include <cstdint>

#include "jv_generator/src/context.h"

namespace zarvane::jv_generator {

class NullPart : public GenBase {
 public:
  void generate(Context& context, jv::JV& value) override;
};

// Any value fits; writes the integer 42.
class TruthyPart : public GenBase {
 public:
  void generate(Context& context, jv::JV& value) override;
};

class TruePart : public GenBase {
 public:
  void generate(Context& context, jv::JV& value) override;
};

class FalsePart : public GenBase {
 public:
  void generate(Context& context, jv::JV& value) override;
};

// True or false from one draw.
class BooleanPart : public GenBase {
 public:
  void generate(Context& context, jv::JV& value) override;
};

// A double in [min, max], whose edges are min and max; SchemaError "Min must be less than or
// equal to max" otherwise.
class NumberPart : public GenBase {
 public:
  NumberPart(double min, double max);
  void generate(Context& context, jv::JV& value) override;
  bool hasEdges() const override { return true; }
  void generateEdge(Context& context, jv::JV& value, Edge edge) override;

 private:
  double min_, max_;
};

// An integer in [min, max], whose edges are min and max; SchemaError "Min must be less than or
// equal to max" otherwise.
class IntegerPart : public GenBase {
 public:
  IntegerPart(std::int64_t min, std::int64_t max);
  void generate(Context& context, jv::JV& value) override;
  bool hasEdges() const override { return true; }
  void generateEdge(Context& context, jv::JV& value, Edge edge) override;

 private:
  std::int64_t min_, max_;
};

}  // namespace zarvane::jv_generator
