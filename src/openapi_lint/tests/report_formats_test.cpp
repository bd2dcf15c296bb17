/*
 * Renders hand-made lint results through the registered formatters and compares the text they
 * write, mostly as a whole. Contexts are filled with makeIssue, so no document is read or linted;
 * report() then creates the formatter by id over a string stream and returns what it wrote.
 * Expected HTML is put together from small helpers, while the other formats are spelled out as
 * literals. Spaces and line breaks in those literals belong to the format, including lines that
 * hold nothing but spaces. The later tests cover empty results, escaping, line breaks inside
 * texts, flushing and long reports.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "openapi_lint/src/formatters/template_formatters.h"
#include "openapi_lint/src/registries.h"
#include "openapi_lint/tests/make_issue.h"

namespace zarvane::openapi_lint {
namespace {

// Two files reported out of order, errors and warnings, a fixable issue with a JSON Pointer
// and one without a position.
Context twoFiles() {
  Context context;
  context.result.addIssue(
      makeIssue("/srv/b.yaml", 12, 9, Severity::error, "operation-id-defined", "Operation ID is not defined"));
  context.result.addIssue(
      makeIssue("/srv/b.yaml", 3, 15, Severity::warning, "contact-defined", "Contact object is missing"));
  Issue positionless = makeIssue("/srv/a.yaml", 0, 0, Severity::warning, "servers-defined", "No servers defined");
  // makeIssue sets a position in any case, so the zeros are placeholders that have to be removed
  // again.
  positionless.removePos();
  context.result.addIssue(positionless);
  Issue located = makeIssue("/srv/a.yaml", 7, 3, Severity::error, "paths-sorted", "Paths are not sorted: /a", true);
  // In a JSON Pointer "~1" stands for a slash, so this names the member "/a" of "paths". Of the
  // reports compared for this context, json and tap show the pointer; the fixable flag set above
  // appears in none of them.
  located.jsonPointer = "/paths/~1a";
  context.result.addIssue(located);
  return context;
}

std::string report(const std::string& formatterId, const Context& context) {
  // Registering here lets these tests do without a fixture; a repeated call adds nothing.
  registerStandardStuff();
  std::ostringstream out;
  // The formatter is a temporary that is gone before the text is read, and the stream outlives it.
  createFormatter(formatterId, out)->format(context);
  return out.str();
}

struct Case {
  std::string formatterId;
  std::string expected;
};

void expectReports(const Context& context, std::initializer_list<Case> cases) {
  for (const auto& [formatterId, expected] : cases) {
    // The comparison is the same line for every format, so the trace is what tells which one
    // failed.
    SCOPED_TRACE(formatterId);
    EXPECT_EQ(report(formatterId, context), expected);
  }
}

TEST(LineReports, OneLinePerIssueInFileAndPositionOrder) {
  // The formats add the full stop after a message themselves: "No servers defined" comes out as
  // "No servers defined." An issue without a position loses the whole position part, not just the
  // numbers, as in "/srv/a.yaml: Warning". The first two formats end with a blank line and the
  // count of issues over both files, 4; visualstudio has no such footer and writes the severity in
  // lower case.
  expectReports(twoFiles(),
                {{"compact",
                  "/srv/a.yaml: line 7, col 3, Error - Paths are not sorted: /a. (paths-sorted)\n"
                  "/srv/a.yaml: Warning - No servers defined. (servers-defined)\n"
                  "/srv/b.yaml: line 3, col 15, Warning - Contact object is missing. (contact-defined)\n"
                  "/srv/b.yaml: line 12, col 9, Error - Operation ID is not defined. (operation-id-defined)\n"
                  "\n"
                  "4 problems\n"},
                 {"unix",
                  "/srv/a.yaml:7:3: Paths are not sorted: /a. [Error/paths-sorted]\n"
                  "/srv/a.yaml: No servers defined. [Warning/servers-defined]\n"
                  "/srv/b.yaml:3:15: Contact object is missing. [Warning/contact-defined]\n"
                  "/srv/b.yaml:12:9: Operation ID is not defined. [Error/operation-id-defined]\n"
                  "\n"
                  "4 problems\n"},
                 {"visualstudio",
                  "/srv/a.yaml(7,3): error paths-sorted : Paths are not sorted: /a.\n"
                  "/srv/a.yaml: warning servers-defined : No servers defined.\n"
                  "/srv/b.yaml(3,15): warning contact-defined : Contact object is missing.\n"
                  "/srv/b.yaml(12,9): error operation-id-defined : Operation ID is not defined.\n"}});
}

TEST(MachineReports, ListIssuesPerFileWithPositionsOnlyWhereKnown) {
  // Issues are grouped by file. The one without a position has no "line" and "column" keys at all,
  // instead of zeros or nulls, and "jsonPointer" is likewise present only for the issue that has
  // one. In tap the plan "1..2" counts files, not issues, and the severity of a file is that of
  // its worst issue: one error and one warning give "error". The message with ": " in it is
  // quoted, since YAML would otherwise read it as a key and a value.
  expectReports(twoFiles(), {{"json",
                              "[\n"
                              "  {\n"
                              "    \"filePath\": \"/srv/a.yaml\",\n"
                              "    \"messages\": [\n"
                              "      {\n"
                              "        \"column\": 3,\n"
                              "        \"jsonPointer\": \"/paths/~1a\",\n"
                              "        \"line\": 7,\n"
                              "        \"message\": \"Paths are not sorted: /a\",\n"
                              "        \"ruleId\": \"paths-sorted\",\n"
                              "        \"severity\": \"error\"\n"
                              "      },\n"
                              "      {\n"
                              "        \"message\": \"No servers defined\",\n"
                              "        \"ruleId\": \"servers-defined\",\n"
                              "        \"severity\": \"warning\"\n"
                              "      }\n"
                              "    ]\n"
                              "  },\n"
                              "  {\n"
                              "    \"filePath\": \"/srv/b.yaml\",\n"
                              "    \"messages\": [\n"
                              "      {\n"
                              "        \"column\": 15,\n"
                              "        \"line\": 3,\n"
                              "        \"message\": \"Contact object is missing\",\n"
                              "        \"ruleId\": \"contact-defined\",\n"
                              "        \"severity\": \"warning\"\n"
                              "      },\n"
                              "      {\n"
                              "        \"column\": 9,\n"
                              "        \"line\": 12,\n"
                              "        \"message\": \"Operation ID is not defined\",\n"
                              "        \"ruleId\": \"operation-id-defined\",\n"
                              "        \"severity\": \"error\"\n"
                              "      }\n"
                              "    ]\n"
                              "  }\n"
                              "]\n"
                              "\n"},
                             {"tap",
                              "TAP version 14\n"
                              "1..2\n"
                              "not ok - /srv/a.yaml\n"
                              "  ---\n"
                              "  errorCount: 1\n"
                              "  issues:\n"
                              "  - column: 3\n"
                              "    jsonPointer: /paths/~1a\n"
                              "    line: 7\n"
                              "    message: 'Paths are not sorted: /a'\n"
                              "    ruleId: paths-sorted\n"
                              "    severity: error\n"
                              "  - message: No servers defined\n"
                              "    ruleId: servers-defined\n"
                              "    severity: warning\n"
                              "  severity: error\n"
                              "  warningCount: 1\n"
                              "  \n"
                              "  ...\n"
                              "not ok - /srv/b.yaml\n"
                              "  ---\n"
                              "  errorCount: 1\n"
                              "  issues:\n"
                              "  - column: 15\n"
                              "    line: 3\n"
                              "    message: Contact object is missing\n"
                              "    ruleId: contact-defined\n"
                              "    severity: warning\n"
                              "  - column: 9\n"
                              "    line: 12\n"
                              "    message: Operation ID is not defined\n"
                              "    ruleId: operation-id-defined\n"
                              "    severity: error\n"
                              "  severity: error\n"
                              "  warningCount: 1\n"
                              "  \n"
                              "  ...\n"}});
}

TEST(TemplateReports, RenderEveryFileAndIssue) {
  expectReports(
      twoFiles(),
      {{"checkstyle",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<checkstyle version=\"1.0.0\">\n"
        "  <file name=\"/srv/a.yaml\">\n"
        "    \n"
        "      <error line=\"7\" column=\"3\" severity=\"error\" message=\"Paths are not sorted: /a\" source=\"paths-sorted\"/>\n"
        "    \n"
        "      <error severity=\"warning\" message=\"No servers defined\" source=\"servers-defined\"/>\n"
        "    \n"
        "  </file>\n"
        "\n"
        "  <file name=\"/srv/b.yaml\">\n"
        "    \n"
        "      <error line=\"3\" column=\"15\" severity=\"warning\" message=\"Contact object is missing\" "
        "source=\"contact-defined\"/>\n"
        "    \n"
        "      <error line=\"12\" column=\"9\" severity=\"error\" message=\"Operation ID is not defined\" "
        "source=\"operation-id-defined\"/>\n"
        "    \n"
        "  </file>\n"
        "</checkstyle>"},
       {"junit",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<testsuites>\n"
        "  <testsuite package=\"zarvane\" time=\"0\" tests=\"2\" errors=\"2\" name=\"/srv/a.yaml\">\n"
        "    \n"
        "      <testcase name=\"zarvane.paths-sorted\" classname=\"zarvane.paths-sorted\" time=\"0\">\n"
        "        <failure message=\"Paths are not sorted: /a\">"
        "line 7, col 3, Error - Paths are not sorted: /a. (paths-sorted)</failure>\n"
        "      </testcase>\n"
        "    \n"
        "      <testcase name=\"zarvane.servers-defined\" classname=\"zarvane.servers-defined\" time=\"0\">\n"
        "        <failure message=\"No servers defined\"></failure>\n"
        "      </testcase>\n"
        "    \n"
        "  </testsuite>\n"
        "\n"
        "  <testsuite package=\"zarvane\" time=\"0\" tests=\"2\" errors=\"2\" name=\"/srv/b.yaml\">\n"
        "    \n"
        "      <testcase name=\"zarvane.contact-defined\" classname=\"zarvane.contact-defined\" time=\"0\">\n"
        "        <failure message=\"Contact object is missing\">"
        "line 3, col 15, Warning - Contact object is missing. (contact-defined)</failure>\n"
        "      </testcase>\n"
        "    \n"
        "      <testcase name=\"zarvane.operation-id-defined\" classname=\"zarvane.operation-id-defined\" "
        "time=\"0\">\n"
        "        <failure message=\"Operation ID is not defined\">"
        "line 12, col 9, Error - Operation ID is not defined. (operation-id-defined)</failure>\n"
        "      </testcase>\n"
        "    \n"
        "  </testsuite>\n"
        "</testsuites>"}});
}

// Builds the page expected for the given counts and tables. The counts are not derived from the
// tables, so the caller has to keep the two in agreement.
std::string htmlPage(int total, int errors, int warnings, const std::string& tables) {
  // Adjacent literals are joined by the compiler before "+" applies, so each "+" has a std::string
  // on one side. The tables go in with no separator of their own.
  return "<!DOCTYPE html>\n"
         "<html lang=\"en\">\n"
         "<head>\n"
         "  <meta charset=\"utf-8\">\n"
         "  <title>Linter report</title>\n"
         "  <style>\n"
         "    body {\n"
         "      font-family: Arial, \"Helvetica Neue\", Helvetica, sans-serif;\n"
         "      font-size: 16px;\n"
         "      font-weight: normal;\n"
         "      margin: 0;\n"
         "      padding: 0;\n"
         "      color: #333;\n"
         "    }\n"
         "    .pos { color: #ddd; }\n"
         "    .error { color: #b94a48; }\n"
         "    .warning { color: #f0ad4e; }\n"
         "  </style>\n"
         "</head>\n"
         "<body>\n"
         "  <section id=\"overview\">\n"
         "    <h1>Zarvane Report</h1>\n"
         "    <ul>\n"
         "      <li>Total: " + std::to_string(total) + "</li>\n"
         "      <li>Errors: " + std::to_string(errors) + "</li>\n"
         "      <li>Warnings: " + std::to_string(warnings) + "</li>\n"
         "    </ul>\n"
         "  </section>\n"
         "  <section id=\"issues\">\n"
         "    " + tables + "\n"
         "  </section>\n"
         "</body>\n"
         "</html>";
}

// The severity cell is passed as a complete element because its class changes with the severity;
// the other arguments are texts and must already be escaped the way the report escapes them.
std::string htmlRow(const std::string& pos, const std::string& severityCell, const std::string& message,
                    const std::string& ruleId) {
  // A row starts with a line break and ends with the indentation of the next, so rows can be
  // joined by plain concatenation. The rule id appears twice, once as plain text and once as the
  // link text. The address is taken from ruleDocUrl, so this text follows that function, and the
  // page test checks the form of the address separately.
  return "\n"
         "        <tr>\n"
         "          <td class=\"pos\">" + pos + "</td>\n"
         "          " + severityCell + "\n"
         "          <td>" + message + "</td>\n"
         "          <td>" + ruleId + "</td>\n"
         "          <td><a href=\"" + ruleDocUrl(ruleId) + "\">" + ruleId + "</a></td>\n"
         "        </tr>\n"
         "        ";
}

std::string htmlTable(const std::string& caption, const std::string& rows) {
  // There is no line break after the closing tag, so a second table begins directly behind the
  // first, as the report has it.
  return "<table>\n"
         "      <caption>" + caption + "</caption>\n"
         "      <tbody>\n"
         "        " + rows + "\n"
         "      </tbody>\n"
         "    </table>";
}

TEST(TemplateReports, HtmlPageHasCountsAndATablePerFile) {
  const std::string error = "<td class=\"error\">Error</td>";
  const std::string warning = "<td class=\"warning\">Warning</td>";
  // The total of 4 is the sum of 2 errors and 2 warnings over both files. The position cell is
  // written as line:column, as in "7:3", and is left blank for the issue without a position.
  EXPECT_EQ(report("html", twoFiles()),
            htmlPage(4, 2, 2,
                     htmlTable("/srv/a.yaml", htmlRow("7:3", error, "Paths are not sorted: /a", "paths-sorted") +
                                                  htmlRow("", warning, "No servers defined", "servers-defined")) +
                         htmlTable("/srv/b.yaml",
                                   htmlRow("3:15", warning, "Contact object is missing", "contact-defined") +
                                       htmlRow("12:9", error, "Operation ID is not defined", "operation-id-defined"))));
  // rfind with a start position of 0 can match at the very beginning only, so this tests a prefix.
  EXPECT_EQ(ruleDocUrl("paths-sorted").rfind("https://", 0), 0u);
  EXPECT_TRUE(ruleDocUrl("paths-sorted").ends_with("/paths-sorted"));
}

TEST(EmptyReports, OfEveryFormat) {
  // A context without issues still has to give a well-formed document where the format has a
  // frame. The tap plan becomes "1..0" for zero files, json keeps its brackets, the XML formats
  // keep their root element, and the HTML page shows three zero counts with nothing between the
  // indentation and the line break of its tables section.
  expectReports(Context(), {{"compact", ""},
                            {"unix", ""},
                            {"visualstudio", ""},
                            {"json", "[\n\n]\n\n"},
                            {"tap", "TAP version 14\n1..0\n"},
                            {"checkstyle",
                             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<checkstyle version=\"1.0.0\"></checkstyle>"},
                            {"junit", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<testsuites></testsuites>"},
                            {"html", htmlPage(0, 0, 0, "")}});
}

// A hostile document's texts in every place a report inserts one.
Context markupInTexts() {
  Context context;
  // Holds the five characters that XML and HTML markup can give a meaning to: angle brackets, the
  // ampersand and both quotes.
  const std::string file = "/srv/<x> & \"y\" 'z'.yaml";
  // The "]]>" at the end of the message matters for junit, which repeats the message as element
  // content, where XML does not allow that sequence unescaped.
  context.result.addIssue(
      makeIssue(file, 2, 1, Severity::error, "paths-sorted", "Paths are not sorted: /<script>\"&]]>"));
  return context;
}

TEST(TemplateReports, EscapeEveryInsertedText) {
  // The expected texts are written out by hand instead of being computed, so an error in the
  // escaping cannot repeat itself here. The ampersand of an entity must not be escaped again:
  // "<x>" has to become "&lt;x&gt;", not "&amp;lt;x&amp;gt;".
  const std::string file = "/srv/&lt;x&gt; &amp; &quot;y&quot; &#39;z&#39;.yaml";
  const std::string message = "Paths are not sorted: /&lt;script&gt;&quot;&amp;]]&gt;";
  // Each text is checked in every place a template puts it: the file name in an attribute and in
  // the HTML caption, the message in attributes, in the junit body and in an HTML cell. One
  // escaped form serves all of them, so quotes are replaced in element content too.
  expectReports(
      markupInTexts(),
      {{"checkstyle",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<checkstyle version=\"1.0.0\">\n"
        "  <file name=\"" +
            file +
            "\">\n"
            "    \n"
            "      <error line=\"2\" column=\"1\" severity=\"error\" message=\"" +
            message +
            "\" source=\"paths-sorted\"/>\n"
            "    \n"
            "  </file>\n"
            "</checkstyle>"},
       {"junit",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<testsuites>\n"
        "  <testsuite package=\"zarvane\" time=\"0\" tests=\"1\" errors=\"1\" name=\"" +
            file +
            "\">\n"
            "    \n"
            "      <testcase name=\"zarvane.paths-sorted\" classname=\"zarvane.paths-sorted\" time=\"0\">\n"
            "        <failure message=\"" +
            message + "\">line 2, col 1, Error - " + message +
            ". (paths-sorted)</failure>\n"
            "      </testcase>\n"
            "    \n"
            "  </testsuite>\n"
            "</testsuites>"},
       {"html", htmlPage(1, 1, 0,
                         htmlTable(file, htmlRow("2:1", "<td class=\"error\">Error</td>", message, "paths-sorted")))}});
}

TEST(Reports, KeepALineBreakInsideItsRecord) {
  Context context;
  // The file name has a lone line feed, the message a carriage return with a line feed, so both
  // characters are covered.
  context.result.addIssue(makeIssue("/srv/a\nb.yaml", 2, 1, Severity::error, "r", "two\r\nlines"));
  // A raw break would split one issue over two lines and mislead whatever reads the report line by
  // line. These formats therefore write a backslash and a letter: "two\r\nlines" stays on one line
  // with the four characters \r\n in the middle. The footer says "1 problems", as the word does
  // not change with the count.
  expectReports(context,
                {{"compact", "/srv/a\\nb.yaml: line 2, col 1, Error - two\\r\\nlines. (r)\n\n1 problems\n"},
                 {"unix", "/srv/a\\nb.yaml:2:1: two\\r\\nlines. [Error/r]\n\n1 problems\n"},
                 {"visualstudio", "/srv/a\\nb.yaml(2,1): error r : two\\r\\nlines.\n"},
                 {"stylish", "/srv/a\\nb.yaml\n  2:1  error  two\\r\\nlines  r\n\n  1 issues (1 errors, 0 warnings)\n\n"}});
  // XML needs character references here, because a parser turns a raw line break in an attribute
  // into a space; "&#10;" keeps the line feed.
  EXPECT_NE(report("checkstyle", context).find("<file name=\"/srv/a&#10;b.yaml\">"), std::string::npos);
  EXPECT_NE(report("checkstyle", context).find("message=\"two&#13;&#10;lines\""), std::string::npos);
  // Looks for the attribute alone; the element's body, which repeats the message, is not covered
  // by this check.
  EXPECT_NE(report("junit", context).find("<failure message=\"two&#13;&#10;lines\">"), std::string::npos);
  // The test point has to stay on one line as well, since a tap reader takes the next line as a
  // new entry.
  EXPECT_NE(report("tap", context).find("not ok - /srv/a\\nb.yaml\n"), std::string::npos);
}

TEST(TapReport, OfWarningsOnlyEscapesTheDirectiveSignInTheFileName) {
  Context context;
  // In TAP an unescaped "#" after the description starts a directive such as a skip, so it gets a
  // backslash, and a backslash of the name itself is doubled to stay distinguishable. The name
  // "#1\b.yaml" therefore comes out as "\#1\\b.yaml".
  context.result.addIssue(makeIssue("/srv/#1\\b.yaml", 1, 1, Severity::warning, "r", "m"));
  // A file with warnings alone is still reported as "not ok", but its overall severity is
  // "warning" and its error count 0.
  EXPECT_EQ(report("tap", context),
            "TAP version 14\n"
            "1..1\n"
            "not ok - /srv/\\#1\\\\b.yaml\n"
            "  ---\n"
            "  errorCount: 0\n"
            "  issues:\n"
            "  - column: 1\n"
            "    line: 1\n"
            "    message: m\n"
            "    ruleId: r\n"
            "    severity: warning\n"
            "  severity: warning\n"
            "  warningCount: 1\n"
            "  \n"
            "  ...\n");
}

// Counts the flushes of a stream and the text written after the last one.
class FlushCountingBuffer : public std::streambuf {
 public:
  int flushes = 0;
  // Grows with whatever is written and returns to 0 on a flush, so a value above 0 at the end
  // means text written after the last flush.
  std::streamsize bytesSinceFlush = 0;

 protected:
  // The text is counted and dropped. Returning the full count tells the stream that everything was
  // taken; a smaller number would put it into a failed state, and the output after it would no
  // longer reach this buffer.
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytesSinceFlush += count;
    return count;
  }
  // The buffer has no put area, so a character written singly arrives here instead of in xsputn
  // and has to be counted too.
  int_type overflow(int_type c) override {
    ++bytesSinceFlush;
    // Gives a value other than end-of-file, which is how a stream buffer reports success.
    return traits_type::not_eof(c);
  }
  // Reached when the stream is flushed, by flush() or by std::endl.
  int sync() override {
    ++flushes;
    bytesSinceFlush = 0;
    // Zero means success; -1 would set the stream's bad bit.
    return 0;
  }
};

TEST(Reports, FlushTheStreamOnceAtTheEnd) {
  registerStandardStuff();
  // Runs over the registry instead of a fixed list, so a newly registered formatter is held to the
  // same rule without a change here.
  for (const std::string& formatterId : registeredFormatterIds()) {
    SCOPED_TRACE(formatterId);
    // Declared before the stream that uses it, so that it is destroyed after it.
    FlushCountingBuffer buffer;
    std::ostream out(&buffer);
    createFormatter(formatterId, out)->format(twoFiles());
    // More than one flush would fail, for example from a formatter that ended its lines with
    // std::endl; none at all would fail too.
    EXPECT_EQ(buffer.flushes, 1);
    // Catches a formatter that flushes once but goes on writing afterwards.
    EXPECT_EQ(buffer.bytesSinceFlush, 0);
  }
}

// Far more text than one piece handed to the stream: nothing lost or repeated between pieces.
TEST(LineReports, OfManyIssuesKeepEveryLine) {
  Context context;
  std::string expected;
  // A line of this report has 60 characters for a one-digit line number and 63 for a four-digit
  // one, so 5000 of them come to about 314,000 characters.
  constexpr std::size_t count = 5000;
  for (std::size_t line = 1; line <= count; ++line) {
    // The line number differs in each issue, which makes every expected line unique, so a lost,
    // repeated or swapped one changes the text. The issues are added in ascending order, so the
    // expected text can be built in the same loop.
    context.result.addIssue(makeIssue("/srv/a.yaml", line, 4, Severity::error, "paths-sorted", "Paths are not sorted"));
    expected += "/srv/a.yaml:" + std::to_string(line) + ":4: Paths are not sorted. [Error/paths-sorted]\n";
  }
  // The footer is a blank line and the count, the same as in the short unix report.
  expected += "\n" + std::to_string(count) + " problems\n";
  EXPECT_EQ(report("unix", context), expected);
}

}  // namespace
}  // namespace zarvane::openapi_lint
