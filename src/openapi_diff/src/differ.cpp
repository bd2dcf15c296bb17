/*
 * Compares two read documents and prints the outcome. The setters fill a hidden state object;
 * process lends its rules and report to a context, walks both documents through it, then reads the
 * verdict off the report before the formatter prints it. Report and formatter are replaced
 * separately, so a caller changing the report kind also picks a formatter for it.
 */
#include "openapi_diff/src/differ.h"

#include <ostream>

#include "foundation/src/telemetry.h"
#include "openapi/src/reader_result.h"
#include "openapi_diff/src/configuration.h"
#include "openapi_diff/src/context.h"
#include "openapi_diff/src/diffs/openapi_diff.h"
#include "openapi_diff/src/formatters/formatter.h"
#include "openapi_diff/src/reports/report.h"

namespace zarvane::openapi_diff {

struct Differ::Impl {
  explicit Impl(std::ostream& stream)
      : stream(stream), report(createReport("changelog")), formatter(createFormatter("changelog", "stylish", stream)) {}

  // Held by reference and used again by setFormatter, so it must outlive the Differ.
  std::ostream& stream;
  bool updateVersion = false;
  Configuration configuration;
  std::unique_ptr<Report> report;
  std::unique_ptr<Formatter> formatter;
};

Differ::Differ(std::ostream& stream) : impl_(std::make_unique<Impl>(stream)) {}

// Defined here because unique_ptr can delete Impl only where its type is complete.
Differ::~Differ() = default;

void Differ::setConfig(const jv::JV* rules) {
  if (rules != nullptr) impl_->configuration.fromJV(rules);
}

void Differ::setDefaultConfig() { impl_->configuration.fromSection(nullptr); }

void Differ::setUpdateVersion(bool updateVersion) { impl_->updateVersion = updateVersion; }

void Differ::setReport(const std::string& name) { impl_->report = createReport(name); }

void Differ::setFormatter(const std::string& reportName, const std::string& formatterName) {
  impl_->formatter = createFormatter(reportName, formatterName, impl_->stream);
}

// Both pointers are dereferenced unchecked, so neither may be null.
std::uint64_t Differ::process(const openapi::OpenAPIReadResult* source,
                              const openapi::OpenAPIReadResult* destination) {
  Report& report = *impl_->report;
  {
    Context context(impl_->configuration, &report);
    context.setSource(source);
    context.setDest(destination);
    auto span = telemetry::getSpanScope("process");
    OpenAPIDiff(nullptr).process(source->api.get(), destination->api.get(), context);
    context.finish();
  }
  // The verdict follows every change found, whatever the report keeps of them.
  const auto severity = static_cast<std::uint64_t>(report.highestFound);
  // One number fills both halves, as the shift binds before the or: 2 gives 0x200000002.
  if (impl_->updateVersion) return severity << 32 | severity;
  {
    auto span = telemetry::getSpanScope("format");
    impl_->formatter->format(report);
  }
  return severity;
}

}  // namespace zarvane::openapi_diff
