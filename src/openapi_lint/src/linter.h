#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "openapi_lint/src/types.h"

namespace zarvane::jv {
class JV;
}
namespace zarvane::openapi {
struct OpenAPIReadResult;
class SchemaFormatRegistry;
}  // namespace zarvane::openapi

namespace zarvane::openapi_lint {

// Runs the configured rules over one document at a time, optionally repairs what the
// fixable rules can, and prints one report of every document through the formatter, so
// that a machine-readable format stays one document however many files a run lints.
class Linter {
 public:
  explicit Linter(std::ostream& out);
  ~Linter();
  Linter(const Linter&) = delete;
  Linter& operator=(const Linter&) = delete;

  // A lint section ("extends", "rules"); null changes nothing. Calls add up. Anything the
  // section holds that is not understood (a key, a rule set, a rule, a severity word, an
  // option) raises a jv::JVError at the value at fault, naming the rule it belongs to.
  void setConfig(const jv::JV* config);
  // {"extends": ["recommended"]}.
  void setDefaultConfig();
  void setFormatter(const std::string& id);
  void setFormatter(std::unique_ptr<Formatter> formatter);
  void setAutoFix(bool autoFix);
  // The formats the documents are read with, which a file the fixes rewrote is read back
  // with; the built-in ones where none are given. They must outlive the documents.
  void setFormats(const openapi::SchemaFormatRegistry* formats);

  // Lints the document read from fileName, reported under its canonical absolute path.
  std::unique_ptr<openapi::OpenAPIReadResult> process(openapi::OpenAPIReadResult* readResult,
                                                      const std::string& fileName);
  // One pass over the document, under the file name the context holds; its issues join
  // those of the documents before it. Where the fixes rewrote the file, the checks run on
  // the file as written, read back, so that the report is the one a run on that file
  // gives; that document is returned, for the caller to let go of with its own (else null).
  std::unique_ptr<openapi::OpenAPIReadResult> process(openapi::OpenAPIReadResult* readResult);
  // Prints the issues of every document processed, once, and flushes.
  void report();

  // The issues and counts of every document processed.
  const Result& result() const { return context_.result; }
  const std::map<std::string, std::unique_ptr<Rule>>& activeRules() const { return rules_; }

 private:
  void applyRuleset(const jv::JV& element);
  void applyRuleSetting(const std::string& ruleId, const jv::JV& setting);
  // The active rule of the id with that severity, created when not active yet.
  Rule& activate(const std::string& ruleId, Severity severity);
  // Refuses a disable list of the document that is no list or names no rule, at its place.
  void checkDisableLists(const openapi::OpenAPIReadResult& readResult) const;

  std::ostream& out_;
  Context context_;
  bool autoFix_ = false;
  // The file of process as the caller named it, links unresolved.
  std::string namedFile_;
  const openapi::SchemaFormatRegistry* formats_ = nullptr;
  std::map<std::string, std::unique_ptr<Rule>> rules_;
  std::unique_ptr<Formatter> formatter_;
};

}  // namespace zarvane::openapi_lint
