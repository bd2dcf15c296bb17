/*
 * Checks the reports, which gather changes and count them by severity, and the stylish formatters,
 * which print them. Reports and formatters are both created by name, and the tests pin down the
 * exact error for names that are not known. Changes are added to a report first and the report is
 * then formatted into a string, so the layout is compared character by character.
 */
#include "openapi_diff/src/reports/report.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "openapi_diff/src/formatters/formatter.h"

namespace zarvane::openapi_diff {
namespace {

// Type and property are fixed, so the changes differ in position and severity unless a test sets
// more fields on them.
Change changeAt(int line, int column, ChangeSeverity severity) {
  return Change(ChangeType::PropertyModified, severity, ConfigKey::InfoTitle, Pos{line, column}, nullptr);
}

// The name picks the formatter and is not checked against the report given, which lets a test pass
// a report of the wrong kind.
std::string formatted(const std::string& reportName, const Report& report) {
  std::ostringstream out;
  createFormatter(reportName, "stylish", out)->format(report);
  return out.str();
}

TEST(Reports, StatusAndDetailedKeepEqualStatistics) {
  auto status = createReport("status");
  auto detailed = createReport("detailed");
  // The heaviest severity comes first, so a report that merely kept the latest one would fail.
  for (auto severity : {ChangeSeverity::Breaking, ChangeSeverity::None, ChangeSeverity::NonBreaking}) {
    status->add(changeAt(1, 1, severity));
    detailed->add(changeAt(1, 1, severity));
  }
  for (const Report* report : {status.get(), detailed.get()}) {
    EXPECT_EQ(report->maxSeverity, ChangeSeverity::Breaking);
    EXPECT_EQ(report->count(), 3u);
    EXPECT_EQ(report->count(ChangeSeverity::None), 1u);
    EXPECT_EQ(report->count(ChangeSeverity::NonBreaking), 1u);
    EXPECT_EQ(report->count(ChangeSeverity::NonFunctional), 0u);
  }
  // The change of severity none is counted, not listed.
  EXPECT_EQ(dynamic_cast<DetailedReport&>(*detailed).changes.size(), 2u);
}

TEST(Reports, NoneOnlyLeavesTheHighestSeverityAtNone) {
  auto report = createReport("status");
  report->add(changeAt(1, 1, ChangeSeverity::None));
  EXPECT_EQ(report->maxSeverity, ChangeSeverity::None);
  EXPECT_EQ(report->count(), 1u);
}

TEST(Reports, UnknownNamesAreRejected) {
  // Names must match exactly: another letter case, an extra letter or a leading space is enough to
  // be refused.
  for (const char* name : {"Status", "", "details", " status"}) {
    try {
      createReport(name);
      ADD_FAILURE() << name;
    } catch (const std::runtime_error& error) {
      // The std::string on the right makes this a comparison of text rather than of two pointers.
      EXPECT_EQ(error.what(), std::string("Result not found: ") + name);
    }
  }
}

TEST(Formatters, FactoryRejectsUnknownPairsNamingBoth) {
  struct Case {
    const char* report;
    const char* formatter;
  };
  for (auto [report, formatter] : std::initializer_list<Case>{
           {"status", "xml"}, {"Status", "stylish"}, {"details", "stylish"}, {"status", "Stylish"},
           {"detailed", " stylish"}, {"status", "compact"}}) {
    // Declared outside the try block so that the check after it can show that nothing was written
    // before the throw.
    std::ostringstream out;
    try {
      createFormatter(report, formatter, out);
      ADD_FAILURE() << report << " " << formatter;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(),
                "Invalid formatter (" + std::string(formatter) + ") or report (" + std::string(report) + ") name");
    }
    EXPECT_TRUE(out.str().empty());
  }
}

TEST(Formatters, StylishStatusPrintsTheHighestSeverity) {
  // An empty report has its own text. With two severities the heavier one is printed, although the
  // lighter one was added last.
  StatusReport report;
  EXPECT_EQ(formatted("status", report), "No changes\n");
  report.add(changeAt(1, 1, ChangeSeverity::NonBreaking));
  report.add(changeAt(1, 1, ChangeSeverity::NonFunctional));
  EXPECT_EQ(formatted("status", report), "Non-breaking changes\n");
}

TEST(Formatters, StylishDetailsAlignsEveryColumn) {
  DetailedReport report;
  report.destFile = "api.yaml";
  Change inRequest = changeAt(9, 5, ChangeSeverity::Breaking);
  inRequest.side = Side::Request;
  report.add(inRequest);
  report.add(changeAt(10, 13, ChangeSeverity::NonFunctional));
  Change removed = changeAt(2, 3, ChangeSeverity::Breaking);
  // This places the position in the source document, whose name is still empty at the first check.
  removed.inSource = true;
  removed.side = Side::Response;
  report.add(removed);
  report.add(changeAt(1, 1, ChangeSeverity::None));
  // Each position under the name of the file it is in; without a name, under none. The side
  // of the exchange that judged a change has a column of its own.
  EXPECT_EQ(formatted("detailed", report),
            "api.yaml\n"
            "   9   5        breaking   request  property_modified title\n"
            "  10  13  non-functional   neither  property_modified title\n"
            "   2   3        breaking  response  property_modified title\n");
  // Formatting the same report again with just this name set adds one heading, above the change
  // that lies in the source.
  report.sourceFile = "old.yaml";
  EXPECT_EQ(formatted("detailed", report),
            "api.yaml\n"
            "   9   5        breaking   request  property_modified title\n"
            "  10  13  non-functional   neither  property_modified title\n"
            "old.yaml\n"
            "   2   3        breaking  response  property_modified title\n");
}

TEST(Formatters, StylishDetailsOfNothingPrintsTheFileAndWhatWasFound) {
  DetailedReport report;
  EXPECT_EQ(formatted("detailed", report), "No changes\n");
  // Only the destination is named, so a single file line stands above the result.
  report.destFile = "new.json";
  EXPECT_EQ(formatted("detailed", report), "new.json\nNo changes\n");
}

TEST(Formatters, StylishDetailsNeedsADetailedReport) {
  StatusReport report;
  // The name pair itself is valid, so the factory succeeds and the exception comes from format,
  // which is given a StatusReport.
  EXPECT_THROW(formatted("detailed", report), std::bad_cast);
}

}  // namespace
}  // namespace zarvane::openapi_diff
