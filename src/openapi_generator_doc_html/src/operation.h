#pragma once

#include <memory>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator_doc_html/src/member_declarations.h"
#include "openapi_generator_doc_html/src/part.h"

namespace zarvane::openapi {
class RequestBody;
}
namespace zarvane::code_morph::astro {
class Project;
}

namespace zarvane::openapi_generator::doc_html {

using PartList = std::vector<std::unique_ptr<openapi_generator::Part>>;

// The component documenting one operation completely: method and path, texts, security,
// its effective parameters (the path item's that it does not override included), the JSON
// request body, responses, example requests and responses, response schemas and the list
// of resources it uses.
class Operation : public Part {
 public:
  Operation(Context* context, openapi::OperationInfo info, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;

 private:
  void collectSecurityData();
  void collectParameterData();
  void collectRequestBodyData(const openapi::RequestBody* body, MemberDeclarations& nested, nlohmann::json& bodyData);
  void collectResponseData();
  void collectRequestExamples();
  void collectResponseSchemas(MemberDeclarations& nested);
  void collectJsonResponses();

  openapi::OperationInfo info;
};

// The anchors of the resources an operation uses, a module of data that the operation's usage
// list reads.
class OperationUsage : public Part {
 public:
  OperationUsage(Context* context, openapi::OperationInfo info, code_morph::astro::SourceFile* file, Locale locale);
  void collectData() override;

 private:
  openapi::OperationInfo info;
};

// Adds an Operation and its OperationUsage for every operation of the document, in
// document order, with the files the context names for the locale.
void addOperationComponentParts(Context* context, code_morph::astro::Project& project, const Locale& locale,
                                PartList& parts);

}  // namespace zarvane::openapi_generator::doc_html
