#pragma once
#include <memory>

#include "jv_generator/src/generator_impl.h"
#include "jv_generator/src/no_value_reason.h"
#include "jv_generator/src/schema_error.h"
#include "openapi/src/node_visitor.h"

namespace zarvane::jv_generator {

// The part of a schema no value fits: writing it raises why.
class RefusedPart : public GenBase {
 public:
  explicit RefusedPart(SchemaError reason) : reason_(std::move(reason)) {}
  void generate(Context&, jv::JV&) override { throw reason_; }
  std::uint64_t leastSize(Context&) override { return kUnbounded; }
  const SchemaError& reason() const { return reason_; }

 private:
  SchemaError reason_;
};

// Builds the part of every schema node a walk hands it, filling what the schema leaves
// open from the configuration; a schema that has its part already ends the walk there.
class GenFactory : public openapi::NodeVisitHandler {
 public:
  GenFactory(PartMap& parts, openapi::JointSchemas& joints, UnbuiltJoints& unbuilt, SelfReachingUnions& selfReaching,
             const Configuration& configuration)
      : parts_(parts), joints_(joints), unbuilt_(unbuilt), selfReaching_(selfReaching), configuration_(configuration) {}
  using openapi::NodeVisitHandler::handle;
  void handle(const openapi::Schema* schema) override;
  // Builds the part of a joint schema, leaving those it makes unbuilt.
  void buildJoint(const openapi::Schema* joint);
  bool walksInto(const openapi::Node* node) override { return node != built_; }

 private:
  // The part for the schema, or null for one that accepts no value.
  std::unique_ptr<GenBase> buildPart(const openapi::Schema& schema) const;
  // Builds and keeps the schema's part, replacing an earlier one.
  void store(const openapi::Schema* schema);

  PartMap& parts_;
  openapi::JointSchemas& joints_;
  UnbuiltJoints& unbuilt_;
  SelfReachingUnions& selfReaching_;
  const Configuration& configuration_;
  // The last schema handled that had its part already.
  const openapi::Node* built_ = nullptr;
};

}  // namespace zarvane::jv_generator
