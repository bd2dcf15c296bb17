/*
 * Drives the zarvane program from its command line and holds it to its exact exit status, standard
 * output and standard error. Most tests are tables: a row gives the arguments and what must come
 * back, and a scoped trace names the row that failed. Input files are written into the test's work
 * directory first, and the files a run leaves there are read back or shown to be absent. The later
 * tests build on this by passing one document through many commands, so the order of the runs
 * matters where one command reads what another wrote. Status 2 marks a lint or diff that could not
 * do its job.
 */
#include "zarvane_run.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

using ProgramRun = ZarvaneRun;

// The program has one version, whichever command the flag follows.
TEST_F(ProgramRun, EveryParserPrintsTheProgramsVersion) {
  // The rows cover the bare program, each kind of command and the nested generate parsers, with
  // the short and the long flag spread among them. A required argument is left out throughout, as
  // in "lint -v" without files, so the flag has to be honoured before the arguments are checked
  // for completeness.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"-v"},
           {"--version"},
           {"lint", "-v"},
           {"diff", "--version"},
           {"format", "-v"},
           {"i18n", "--version"},
           {"credits", "-v"},
           {"license", "--version"},
           {"server", "-v"},
           {"generate", "--version"},
           {"generate", "data", "-v"},
           {"generate", "doc", "--version"},
           {"generate", "doc", "html", "-v"},
           {"generate", "server", "express", "-v"},
           {"generate", "client", "fetch", "--version"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult result = run(arguments);
    // The whole output is compared, so a change of the program's version has to be made here as
    // well.
    EXPECT_EQ(result.out, "0.8.2\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
  }
}

// The words must appear in the order of the list, which is alphabetical: each search starts from
// the beginning of the help, and its position must lie beyond the one before. A new command
// belongs at its sorted place in this list.
TEST_F(ProgramRun, TopLevelHelpListsTheCommandsByWord) {
  const RunResult result = run({"--help"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  std::size_t previous = 0;
  for (const char* word : {"credits", "diff", "format", "generate", "i18n", "license", "lint", "server"}) {
    // The line break, the two spaces and the space after the word tie the match to the start of a
    // listing line, so a command's name inside a usage line or another command's description does
    // not count.
    const std::size_t at = result.out.find(std::string("\n  ") + word + " ");
    // This has to stop the test. npos is the largest size_t, so a missing word would pass the
    // order check below and, once stored in previous, make the words after it fail instead.
    ASSERT_NE(at, std::string::npos) << word;
    EXPECT_GT(at, previous) << word;
    previous = at;
  }
}

// Each row looks for a piece of text that belongs to the parser asked, not for the whole help, so
// wording elsewhere can change freely. The two rows that begin with a line break pin the lists of
// server and client targets at the start of their lines; a target added among those named has to
// be added here too.
TEST_F(ProgramRun, EveryParserHasItsOwnHelp) {
  struct Case {
    std::vector<std::string> arguments;
    std::string expected;
  };
  for (const auto& [arguments, expected] : std::vector<Case>{
           {{"lint", "-h"}, "Lint one or more OpenAPI files."},
           {{"diff", "--help"}, "--update-version"},
           {{"generate", "-h"}, "Generate code and documentation from an OpenAPI file."},
           {{"generate", "--help"}, "\n  server cpp, nestjs, express, fastapi, fastify, csharp, spring,"},
           {{"generate", "--help"}, "\n  client cpp, fetch, python,"},
           {{"generate", "doc", "html", "-h"}, "LOCALE=FILE"},
           {{"generate", "data", "-h"}, "Path to the OpenAPI spec."}}) {
    // Reads the second argument without a check, so a row needs at least two.
    SCOPED_TRACE(arguments.front() + " " + arguments[1]);
    const RunResult result = run(arguments);
    EXPECT_THAT(result.out, HasSubstr(expected));
    EXPECT_EQ(result.status, 0);
  }
}

// A bare call is a mistake and not a request for help: the usage goes to standard error, standard
// output stays empty for whatever reads it, and the status is 255, unlike the 0 of --help.
TEST_F(ProgramRun, WithoutACommandWritesHelpToStandardError) {
  const RunResult result = run({});
  EXPECT_EQ(result.out, "");
  EXPECT_THAT(result.err, StartsWith("Usage: zarvane"));
  EXPECT_EQ(result.status, 255);
}

// A generate command that stops short of a target is answered with usage on standard error, as the
// bare program is, but ends with 2 and not 255.
TEST_F(ProgramRun, GenerateWithoutATargetWritesHelpToStandardError) {
  struct Case {
    std::vector<std::string> arguments;
    std::string usage;
  };
  for (const auto& [arguments, usage] : std::vector<Case>{{{"generate"}, "Usage: zarvane generate"},
                                                          {{"generate", "server"}, "Usage: zarvane generate server"},
                                                          {{"generate", "client"}, "Usage: zarvane generate client"}}) {
    SCOPED_TRACE(arguments.back());
    const RunResult result = run(arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr(usage));
    // Nothing was generated: the run could not do its job.
    EXPECT_EQ(result.status, 2);
  }
}

// A message is checked only for the word it must mention, which leaves its wording open, but it
// must be a single line with no usage text around it.
TEST_F(ProgramRun, ArgumentErrorsPrintTheMessageAloneOnStandardError) {
  struct Case {
    std::vector<std::string> arguments;
    std::string mentioned;
    // Rows that leave the status out expect 1; those of lint and diff name 2.
    int status = 1;
  };
  // In "lint --config a.yaml" the option takes a.yaml as its value, which leaves no file to lint,
  // so the complaint is about files and not about --config. In "i18n a.yaml b.yaml" it is the
  // second file that is one too many.
  for (const auto& [arguments, mentioned, status] : std::vector<Case>{{{"lnit"}, "lnit"},
                                                              {{"--bogus"}, "--bogus"},
                                                              // lint could not run: its own status.
                                                              {{"lint", "--bogus", "a.yaml"}, "--bogus", 2},
                                                              {{"lint"}, "files", 2},
                                                              // An option that needs a value has none.
                                                              {{"lint", "a.yaml", "--config"}, "--config", 2},
                                                              {{"lint", "--config", "a.yaml"}, "files", 2},
                                                              {{"diff", "a.yaml", "b.yaml", "--config"}, "--config", 2},
                                                              // diff could not compare: its own status.
                                                              {{"diff", "a.yaml"}, "dest_file", 2},
                                                              {{"diff", "--report", "all", "a.yaml", "b.yaml"}, "all", 2},
                                                              {{"i18n", "a.yaml", "b.yaml"}, "b.yaml"},
                                                              {{"format", "--bogus", "a.yaml"}, "--bogus"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult result = run(arguments);
    EXPECT_THAT(result.err, HasSubstr(mentioned));
    // The first line break must be the last character, so a second line or a missing final break
    // fails. For empty output both sides would be npos, since 0 - 1 wraps round to the same value;
    // the check above for the mentioned word is what rules that case out.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, status);
  }
}

// An option given without its value is a usage error on every command: the run does not
// begin, and ends with status 2, however the command's other failures end.
TEST_F(ProgramRun, AnOptionWithoutItsValueIsAUsageError) {
  // A complete generate data command, so that the option added at its end is the one thing wrong
  // with it.
  const std::vector<std::string> data{"generate", "data", "a.yaml", "-p", "/components/schemas/A", "-o", "a.json"};
  // Takes its first list by value, so the shared command stays as it is from row to row.
  const auto with = [](std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  };
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The message names an option by its long form even when the short one was typed: "-c" is
  // reported as --config and "-n" as --number. The word before "missing" is the option's own value
  // name, which differs between commands (CONFIG for lint, TEXT for diff), and --report lists the
  // values it accepts.
  for (const auto& [arguments, message] : std::vector<Case>{
           {{"format", "a.yaml", "--config"}, "--config: 1 required CONFIG missing"},
           {{"format", "a.yaml", "--output"}, "--output: 1 required OUTPUT missing"},
           {{"lint", "a.yaml", "--config"}, "--config: 1 required CONFIG missing"},
           {{"lint", "a.yaml", "--formatter"}, "--formatter: 1 required TEXT missing"},
           {{"diff", "a.yaml", "b.yaml", "--config"}, "--config: 1 required TEXT missing"},
           {{"diff", "a.yaml", "b.yaml", "--report"}, "--report: 1 required TEXT:{status,changelog,detailed} missing"},
           {{"i18n", "a.yaml", "--output"}, "--output: 1 required DEST missing"},
           {{"license", "--library"}, "--library: 1 required TEXT missing"},
           {with(data, {"-c"}), "--config: 1 required CONFIG missing"},
           {with(data, {"-n"}), "--number: 1 required NUMBER missing"},
           {with(data, {"-m"}), "--mime-type: 1 required MIME_TYPE missing"},
           {{"generate", "doc", "html", "a.yaml", "-o", "site", "--i18n"}, "--i18n: 1 required LOCALE=FILE missing"},
           {{"generate", "doc", "html", "a.yaml", "-o", "site", "--package-name"},
            "--package-name: 1 required PACKAGE_NAME missing"},
           {{"generate", "server", "express", "a.yaml", "-o", "server", "--package-version"},
            "--package-version: 1 required PACKAGE_VERSION missing"},
           {with(data, {"--config"}), "--config: 1 required CONFIG missing"},
           {{"generate", "data", "a.yaml", "-o", "a.json", "-p"}, "--pointer: 1 required POINTER missing"},
           {{"generate", "data", "a.yaml", "-p", "/a", "-o"}, "--output: 1 required OUTPUT missing"},
           {{"generate", "doc", "html", "a.yaml", "-o", "site", "-c"}, "--config: 1 required CONFIG missing"},
           {{"generate", "doc", "markdown", "a.yaml", "-o"}, "--output: 1 required OUTPUT missing"},
           {{"generate", "client", "fetch", "a.yaml", "-o", "client", "-c"}, "--config: 1 required CONFIG missing"},
           {{"generate", "server", "express", "a.yaml", "-o", "server", "-c"}, "--config: 1 required CONFIG missing"},
           {{"generate", "server", "nestjs", "a.yaml", "-o", "server", "-c"}, "--config: 1 required CONFIG missing"},
           {{"generate", "server", "fastify", "a.yaml", "-o", "server", "-c"}, "--config: 1 required CONFIG missing"},
           {{"generate", "server", "spring", "a.yaml", "-o", "server", "-c"}, "--config: 1 required CONFIG missing"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult result = run(arguments);
    // The whole text is compared. This test writes no a.yaml, so a run that went on to open its
    // input would have something else to report.
    EXPECT_EQ(result.err, message + "\n");
    EXPECT_EQ(result.out, "");
    // The same status holds for format, i18n and license, although format answers an unknown
    // option with 1 in the test above.
    EXPECT_EQ(result.status, 2);
  }
}

TEST_F(ProgramRun, ServerPrintsNothingAndSucceeds) {
  const RunResult result = run({"server"});
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  // With no output and status 0, the trace is the sign that the server command was reached at all.
  EXPECT_THAT(readFile(".zarvane.telemetry"), HasSubstr("cli_command_server"));
}

// Covers the runs that end early in the parser, -v and -h, as well as a real command: each has to
// leave a trace of its own.
TEST_F(ProgramRun, EveryRunRewritesTheTraceFile) {
  for (const char* argument : {"-v", "-h", "credits"}) {
    SCOPED_TRACE(argument);
    // Written anew for each run, so none can pass on the trace its predecessor left. A run that
    // leaves the file alone or appends to it keeps the words looked for below.
    writeFile(".zarvane.telemetry", "trace of an earlier run");
    EXPECT_EQ(run({argument}).status, 0);
    // A run that only removed the old trace would fail here.
    ASSERT_TRUE(std::filesystem::is_regular_file(workDir / ".zarvane.telemetry"));
    EXPECT_THAT(readFile(".zarvane.telemetry"), ::testing::Not(HasSubstr("earlier run")));
  }
}

TEST_F(ProgramRun, TheTraceNeverWritesThroughASymbolicLink) {
  writeFile("precious.yaml", "openapi: 3.1.0\n");
  // The link's target is relative and so resolves beside the link, to the file just written.
  // Opening the trace by its name and writing would follow the link and overwrite that document.
  std::filesystem::create_symlink("precious.yaml", workDir / ".zarvane.telemetry");
  const RunResult result = run({"server"});
  EXPECT_EQ(result.status, 0);
  // What matters is that the target keeps its text and the run still succeeds; whether the link
  // itself stays is left open.
  EXPECT_EQ(readFile("precious.yaml"), "openapi: 3.1.0\n");
}

// A file that holds no document at all is refused at its first line, named, by every command
// that reads an OpenAPI document; JSON's reader refuses it as text that ends too soon.
TEST_F(ProgramRun, AFileWithNoDocumentIsRefusedAtItsFirstLine) {
  // A sound document for the other side of diff, so that a refusal can only be about the file
  // under test.
  writeFile("whole.yaml", "openapi: 3.1.0\ninfo: {title: T, version: '1'}\npaths: {}\n");
  struct Case {
    // The field out holds the text expected on standard error; standard output must be empty.
    std::string name, text, out;
  };
  for (const auto& [name, text, out] : std::vector<Case>{
           {"empty.yaml", "", "Problems in empty.yaml:\nOpenAPI object must be an object at (1, 1)\n\n"},
           {"remarks.yaml", "# to be written\n\n",
            "Problems in remarks.yaml:\nOpenAPI object must be an object at (1, 1)\n\n"},
           {"empty.json", "", "JSON parse error in empty.json at line 1, column 1: unexpected end of the text\n"}}) {
    writeFile(name, text);
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"lint", name}, {"diff", "whole.yaml", name}}) {
      SCOPED_TRACE(::testing::PrintToString(arguments));
      const RunResult result = run(arguments);
      // Equality also shows that diff adds nothing about whole.yaml and gives the same words as
      // lint. A file of remarks alone is reported at (1, 1) like an empty one, not at the end of
      // its text.
      EXPECT_EQ(result.err, out);
      EXPECT_EQ(result.out, "");
      // lint and diff could not do their job.
      EXPECT_EQ(result.status, arguments.front() == "lint" || arguments.front() == "diff" ? 2 : 1);
    }
  }
}

// A document that is not OpenAPI 3 is refused with the same one line by every command that
// reads one, before anything is written; format, which reads AsyncAPI and Arazzo documents too,
// names them as well.
TEST_F(ProgramRun, ADocumentThatIsNotOpenAPI3IsRefusedByEveryCommand) {
  const std::string needed = "; Zarvane reads OpenAPI 3.0 and 3.1 documents\n";
  const std::string formatNeeded = "; zarvane format reads OpenAPI 3.0 and 3.1, AsyncAPI and Arazzo documents\n";
  writeFile("whole.yaml", "openapi: 3.1.0\ninfo: {title: T, version: '1'}\npaths: {}\n");
  struct Case {
    // The refusals leave out the ending that says what the command reads, which is added when
    // comparing. An empty formatRefusal means that format gives the same reason as the others and
    // differs only in that ending.
    std::string name, text, refusal, formatRefusal;
  };
  // The position is that of the offending value, or the start of the document when the member is
  // missing. In "openapi: 9.9.9" the key, colon and space fill columns 1 to 9, so the value stands
  // at column 10. An unquoted 3.1 is a number in YAML, while 3.1.0 with its two dots is text,
  // which is why number.yaml is refused for its kind of value and not for its version.
  for (const auto& [name, text, refusal, formatRefusal] : std::vector<Case>{
           {"swagger.json", "{\n  \"swagger\": \"2.0\",\n  \"info\": {\"title\": \"T\", \"version\": \"1\"},\n"
                            "  \"paths\": {}\n}\n",
            "swagger.json at line 2, column 14: this is a Swagger 2.0 document, not OpenAPI 3 (convert it to "
            "OpenAPI 3 first)", ""},
           {"hello.json", "{\"hello\": \"world\"}\n",
            "hello.json at line 1, column 1: this is not an OpenAPI document: it has no \"openapi\" member",
            "hello.json at line 1, column 1: this is not an OpenAPI, AsyncAPI or Arazzo document: it has no "
            "\"openapi\", \"asyncapi\" or \"arazzo\" member"},
           // The shared pieces of a set of documents split into files.
           {"fragments.yaml", "components:\n  messages:\n    Ping: {payload: {type: string}}\n",
            "fragments.yaml at line 1, column 1: this is not an OpenAPI document: it has no \"openapi\" member",
            "fragments.yaml at line 1, column 1: this is not an OpenAPI, AsyncAPI or Arazzo document: it has no "
            "\"openapi\", \"asyncapi\" or \"arazzo\" member"},
           {"future.yaml", "openapi: 9.9.9\ninfo: {title: T, version: '1'}\npaths: {}\n",
            "future.yaml at line 1, column 10: OpenAPI version \"9.9.9\" is not supported", ""},
           {"number.yaml", "openapi: 3.1\ninfo: {title: T, version: '1'}\npaths: {}\n",
            "number.yaml at line 1, column 10: the \"openapi\" member must be a version text such as \"3.1.0\"",
            ""}}) {
    writeFile(name, text);
    // diff gets the bad document on either side, and format runs both in place and with an output,
    // since each way could write something different before refusing.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"lint", name},
             {"diff", name, "whole.yaml"},
             {"diff", "whole.yaml", name},
             {"format", name},
             {"format", name, "--output", "out.yaml"},
             {"generate", "server", "express", name, "-o", "out"},
             {"generate", "client", "fetch", name, "-o", "out"},
             {"generate", "doc", "html", name, "-o", "out"},
             {"generate", "data", name, "-p", "/components/schemas/A", "-o", "out.json"},
             {"i18n", name, "--output", "texts.json"}}) {
      SCOPED_TRACE(::testing::PrintToString(arguments));
      const RunResult result = run(arguments);
      if (arguments.front() == "format") {
        EXPECT_EQ(result.err, (formatRefusal.empty() ? refusal : formatRefusal) + formatNeeded);
      } else {
        EXPECT_EQ(result.err, refusal + needed);
      }
      EXPECT_EQ(result.out, "");
      // lint and diff could not do their job; the other commands failed.
      EXPECT_EQ(result.status, arguments.front() == "lint" || arguments.front() == "diff" ? 2 : 1);
      // Guards above all the in-place format, which would otherwise replace the document it
      // refused.
      EXPECT_EQ(readFile(name), text);
      // The first four are the outputs named in the arguments; the rest are input names with the
      // other extension, to catch a converted copy left beside the source. The directory is shared
      // by all these runs, so a file left by one also fails the later ones, and the first failure
      // names the culprit.
      for (const char* absent :
           {"out", "out.yaml", "out.json", "texts.json", "swagger.yaml", "hello.yaml", "fragments.json"}) {
        EXPECT_FALSE(std::filesystem::exists(workDir / absent)) << absent;
      }
    }
  }
}

// Spellings the standards allow: server variables a URL does not use (kept, substituting
// nothing), content encodings of RFC 4648 and RFC 2045, whose names are compared without
// case, and any well-formed content media type (registered, vendor, personal, with
// parameters) in any case. Every command that reads a document takes them, in 3.0 and 3.1,
// YAML and JSON, and format writes them back as they were, as nlohmann's reader reads the
// JSON it writes; a malformed media type is refused where it stands.
TEST_F(ProgramRun, EveryCommandReadsUnusedServerVariablesEveryContentEncodingAndMediaType) {
  // Builds one document with four openings: the version, the default of region, and the spelling
  // of one encoding and one media type. Two calls thus differ in nothing but what is passed.
  const auto document = [](const std::string& version, const std::string& region, const std::string& body,
                           const std::string& picture) {
    // The first server's URL has no variables, so region goes unused. The operation's server uses
    // tenant but not zone, which puts a used and an unused variable side by side.
    return "openapi: " + version + "\n"
           "info: {title: Files, version: '1'}\n"
           "servers:\n"
           "  - url: https://api.example.com\n"
           "    variables:\n"
           "      region: {default: " + region + ", enum: [eu, us], description: Where the data stays}\n"
           "paths:\n"
           "  /files:\n"
           "    post:\n"
           "      operationId: upload\n"
           "      tags: [files]\n"
           "      servers:\n"
           "        - url: https://{tenant}.example.com\n"
           "          variables:\n"
           "            zone: {default: z9}\n"
           "            tenant: {default: acme}\n"
           "      requestBody:\n"
           "        content: {application/json: {schema: {$ref: '#/components/schemas/File'}}}\n"
           "      responses:\n"
           "        '200': {description: ok}\n"
           "components:\n"
           "  schemas:\n"
           "    File:\n"
           "      type: object\n"
           "      properties:\n"
           "        token: {type: string, contentEncoding: base64url}\n"
           "        key: {type: string, contentEncoding: base32hex}\n"
           "        body: {type: string, contentEncoding: " + body + ", contentMediaType: application/json}\n"
           "        note: {type: string, contentEncoding: Quoted-Printable}\n"
           "        picture: {type: string, contentEncoding: base64, contentMediaType: " + picture + "}\n"
           "        scene: {type: string, contentMediaType: model/gltf+JSON}\n"
           "        report: {type: string, contentMediaType: 'application/vnd.Acme.Report.v2+json; charset=\"UTF-8\"'}\n"
           "        readme: {type: string, contentMediaType: text/markdown;variant=GFM}\n"
           "        font: {type: string, contentMediaType: FONT/woff2}\n"
           "        sketch: {type: string, contentMediaType: prs.sketch/x.drawing}\n"
           "        thumbnail: {type: string, contentMediaType: 'image/*'}\n";
  };
  for (const std::string version : {"3.0.3", "3.1.0"}) {
    SCOPED_TRACE(version);
    writeFile("files.yaml", document(version, "eu", "BASE64", "Image/WebP"));
    // Differs from files.yaml in one way that counts, the default of region going from eu to us,
    // and in two that do not: BASE64 against base64 and Image/WebP against image/webp.
    writeFile("moved.yaml", document(version, "us", "base64", "image/webp"));
    // Must succeed before going on, since files.json is read here and is the second input of the
    // loop below.
    const RunResult written = run({"format", "files.yaml", "--output", "files.json"});
    ASSERT_EQ(written.status, 0) << written.err;
    const auto json = nlohmann::json::parse(readFile("files.json"));
    // Comparing parsed values ignores the order of an object's members, while the order inside
    // enum still counts.
    EXPECT_EQ(json["servers"][0]["variables"],
              nlohmann::json::parse(R"({"region": {"default": "eu", "enum": ["eu", "us"],
                                                   "description": "Where the data stays"}})"));
    EXPECT_EQ(json["paths"]["/files"]["post"]["servers"][0],
              nlohmann::json::parse(R"({"url": "https://{tenant}.example.com",
                                        "variables": {"zone": {"default": "z9"}, "tenant": {"default": "acme"}}})"));
    std::vector<std::string> encodings, mediaTypes;
    for (const auto& [name, property] : json["components"]["schemas"]["File"]["properties"].items()) {
      // Pairs each keyword with the list it fills. A property with both, such as body, lands in
      // both lists, and one with a single keyword in one.
      for (const auto& [keyword, found] : {std::pair{"contentEncoding", &encodings}, {"contentMediaType", &mediaTypes}}) {
        if (property.contains(keyword)) found->push_back(name + " " + property[keyword].get<std::string>());
      }
    }
    // The lists must match completely, so a dropped or added keyword fails as well as a changed
    // letter: BASE64 has to come back in capitals. Order is left out because nlohmann's objects
    // are walked by sorted key, not as the file has them.
    EXPECT_THAT(encodings, ::testing::UnorderedElementsAre("token base64url", "key base32hex", "body BASE64",
                                                           "note Quoted-Printable", "picture base64"));
    EXPECT_THAT(mediaTypes,
                ::testing::UnorderedElementsAre("body application/json", "picture Image/WebP", "scene model/gltf+JSON",
                                                "report application/vnd.Acme.Report.v2+json; charset=\"UTF-8\"",
                                                "readme text/markdown;variant=GFM", "font FONT/woff2",
                                                "sketch prs.sketch/x.drawing", "thumbnail image/*"));
    for (const std::string file : {"files.yaml", "files.json"}) {
      SCOPED_TRACE(file);
      const RunResult lint = run({"lint", file});
      EXPECT_EQ(lint.err, "");
      EXPECT_THAT(lint.out, Not(HasSubstr("Invalid")));
      // Status 1 is allowed because lint may have findings on this document; 2 would mean that it
      // could not read it.
      EXPECT_LE(lint.status, 1);
      // For files.json this checks the whole round trip: what format wrote must equal its YAML
      // source in the model diff compares, not just in the keywords picked out above.
      const RunResult same = run({"diff", "--report", "status", file, "files.yaml"});
      EXPECT_EQ(same.err, "");
      EXPECT_EQ(same.out, "No changes\n");
      EXPECT_EQ(same.status, 0);
      // The variable the URL does not use is compared as any other; an encoding or a media
      // type named in another case is the same one.
      const RunResult moved = run({"diff", "--report", "detailed", file, "moved.yaml"});
      EXPECT_EQ(moved.err, "");
      // The changed default is that of region, eu against us; zone and tenant are alike in both
      // documents.
      EXPECT_THAT(moved.out, HasSubstr("property_modified default"));
      EXPECT_THAT(moved.out, Not(HasSubstr("contentEncoding")));
      EXPECT_THAT(moved.out, Not(HasSubstr("contentMediaType")));
      const RunResult texts = run({"i18n", file, "--output", "texts.json"});
      EXPECT_EQ(texts.err, "");
      EXPECT_EQ(texts.status, 0);
      // The key is the plain name of a member that happens to look like a path. If it is absent,
      // the lookup yields null and the comparison fails.
      EXPECT_EQ(nlohmann::json::parse(readFile("texts.json"))["/servers/0/variables/region/description"],
                "Where the data stays");
      // The generators read the model the same from either file: each version's once.
      if (file != (version == "3.0.3" ? "files.yaml" : "files.json")) continue;
      // The data command points at File, the schema that holds all the encodings and media types,
      // so its sample has to cope with each of them.
      for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
               {"generate", "server", "express", file, "-o", "express"},
               {"generate", "client", "fetch", file, "-o", "fetch"},
               {"generate", "doc", "html", file, "-o", "site"},
               {"generate", "data", file, "-p", "/components/schemas/File", "-o", "files-data.json"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const RunResult generated = run(arguments);
        EXPECT_EQ(generated.status, 0) << generated.err;
        EXPECT_THAT(generated.err, Not(HasSubstr("Invalid")));
      }
      // The site's example request goes to the URL with its own variable's default, the
      // variable it does not use substituting nothing.
      EXPECT_THAT(readFile("site/src/components/operations/Upload.astro"), HasSubstr("https://acme.example.com/files"));
    }
    // Comes last because it rewrites files.yaml, which the runs above use as the reference for
    // diff. The next version starts by writing the file again.
    const RunResult inPlace = run({"format", "files.yaml"});
    EXPECT_EQ(inPlace.err, "");
    EXPECT_EQ(inPlace.status, 0);
  }
  // A media type that is not one (a word after the subtype) is refused where it stands.
  writeFile("malformed.yaml", "openapi: 3.1.0\n"
                              "info: {title: Files, version: '1'}\n"
                              "paths: {}\n"
                              "components:\n"
                              "  schemas:\n"
                              "    Picture: {type: string, contentMediaType: image/png extra}\n");
  // The refusal is the same for the three commands while the status follows the command: 2 for
  // lint and diff, 1 for generate.
  for (const auto& [arguments, status] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"lint", "malformed.yaml"}, 2},
           {{"diff", "malformed.yaml", "malformed.yaml"}, 2},
           {{"generate", "data", "malformed.yaml", "-p", "/components/schemas/Picture", "-o", "m.json"}, 1}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult refused = run(arguments);
    EXPECT_EQ(refused.status, status);
    // Column 47 is where the value image/png begins on the sixth line, after the key and its
    // space, not where the stray word stands. diff is given the file on both sides, and a
    // substring match leaves open how often it reports the problem.
    EXPECT_THAT(refused.err, HasSubstr("Problems in malformed.yaml:\nInvalid content media type at (6, 47)\n"));
  }
}
