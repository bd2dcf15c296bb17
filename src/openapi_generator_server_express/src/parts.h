#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "openapi/src/operation_iterator.h"
#include "openapi_generator/src/plugin.h"
#include "template/src/template.h"

namespace zarvane::code_morph::typescript {
class SourceFile;
}

namespace zarvane::openapi_generator::server_express {

class Context;

// One generated file rendered from a template with the data the part collects.
class Part : public openapi_generator::Part {
 public:
  Part(Context* context, code_morph::typescript::SourceFile* target) : context(context), target(target) {}
  void generateCode() override;

 protected:
  // Compiles one of the module's embedded templates.
  void compile(std::string_view templateName);

  Context* context;
  templating::Template compiled;
  nlohmann::json data = nlohmann::json::object();
  code_morph::typescript::SourceFile* target;
};

// A part whose template needs no data.
class FixedPart : public Part {
 public:
  FixedPart(Context* context, code_morph::typescript::SourceFile* target, std::string_view templateName)
      : Part(context, target) {
    compile(templateName);
  }
};

// src/modules/{module}/index.ts
class ModuleIndex : public FixedPart {
 public:
  ModuleIndex(Context* context, code_morph::typescript::SourceFile* target)
      : FixedPart(context, target, "module_index.jinja") {}
};

// src/app.ts: the application, which parses the bodies the routes take and includes them.
class AppObject : public Part {
 public:
  // formBodies: whether a route takes an application/x-www-form-urlencoded body.
  AppObject(Context* context, code_morph::typescript::SourceFile* target, bool formBodies);
  void collectData() override;

 private:
  bool formBodies;
};

// src/server.ts
class ServerObject : public FixedPart {
 public:
  ServerObject(Context* context, code_morph::typescript::SourceFile* target)
      : FixedPart(context, target, "server_object.jinja") {}
};

// tsconfig.json
class TypeScriptConfig : public FixedPart {
 public:
  TypeScriptConfig(Context* context, code_morph::typescript::SourceFile* target)
      : FixedPart(context, target, "typescript_config.jinja") {}
};

// src/modules/{module}/routes.ts: one route per operation of the module's group, in the
// group's order.
class ModuleRouter : public Part {
 public:
  ModuleRouter(Context* context, code_morph::typescript::SourceFile* target,
               std::vector<openapi::OperationInfo> operations);
  void collectData() override;

 private:
  std::vector<openapi::OperationInfo> operations;
};

// src/modules/index.ts: imports every module and has the routes of all of them registered in
// one order.
class ModulesIndex : public Part {
 public:
  ModulesIndex(Context* context, code_morph::typescript::SourceFile* target, std::vector<std::string> moduleNames);
  void collectData() override;

 private:
  std::vector<std::string> moduleNames;
};

// src/modules/route_order.ts: registers the routes the modules give in the order Express must
// have them, worked out from their methods and paths.
class RouteOrder : public FixedPart {
 public:
  RouteOrder(Context* context, code_morph::typescript::SourceFile* target)
      : FixedPart(context, target, "route_order.jinja") {}
};

// package.json with the configured name and version.
class PackageJson : public Part {
 public:
  PackageJson(Context* context, code_morph::typescript::SourceFile* target);
  void collectData() override;
};

// The input document copied byte for byte.
class OpenAPISchemaFile : public Part {
 public:
  // text: the input document's, as the run read it.
  OpenAPISchemaFile(Context* context, code_morph::typescript::SourceFile* target, std::string_view text)
      : Part(context, target), text(text) {}
  void generateCode() override;

 private:
  std::string_view text;
};

}  // namespace zarvane::openapi_generator::server_express
