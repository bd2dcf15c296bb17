// Documents handed over through pipes, whose names (/dev/fd/63, /dev/stdin) carry no
// extension: every command reads them by their text, and a command that would write back into
// one refuses instead.
#include "zarvane_run.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string petsYaml =
    "openapi: 3.1.0\n"
    "info: {title: Pets, version: 1.0.0}\n"
    "paths:\n"
    "  /pets: {get: {operationId: listPets, responses: {'200': {description: The pets.,\n"
    "    content: {application/json: {schema: {$ref: '#/components/schemas/Pet'}}}}}}}\n"
    "components: {schemas: {Pet: {type: object, properties: {name: {type: string}}}}}\n";

// The same document as JSON, led by white space as a pipe may hand it over.
const std::string petsJson =
    "\n  {\"openapi\": \"3.1.0\", \"info\": {\"title\": \"Pets\", \"version\": \"1.0.0\"},\n"
    "   \"paths\": {\"/pets\": {\"get\": {\"operationId\": \"listPets\", \"responses\": {\"200\": {\n"
    "     \"description\": \"The pets.\",\n"
    "     \"content\": {\"application/json\": {\"schema\": {\"$ref\": \"#/components/schemas/Pet\"}}}}}}}},\n"
    "   \"components\": {\"schemas\": {\"Pet\": {\"type\": \"object\", \"properties\": {\"name\": {\"type\": "
    "\"string\"}}}}}}\n";

// A pipe holding a text, as a shell's "<(cat FILE)" hands it to a command: by the name of
// its read end, which the command inherits.
class TextPipe {
 public:
  explicit TextPipe(const std::string& text) {
    int ends[2];
    if (pipe(ends) != 0) return;
    readEnd_ = ends[0];
    // Far below a pipe's capacity: written whole before anything reads it.
    if (write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      close(readEnd_);
      readEnd_ = -1;
    }
    close(ends[1]);
  }
  ~TextPipe() {
    if (readEnd_ >= 0) close(readEnd_);
  }
  TextPipe(const TextPipe&) = delete;
  TextPipe& operator=(const TextPipe&) = delete;

  std::string name() const { return "/dev/fd/" + std::to_string(readEnd_); }

 private:
  int readEnd_ = -1;
};

// The exit status of bash running script, or -1 when it did not exit.
int runBash(const std::string& script) {
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/bash", "bash", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

using PipeDocumentRun = ZarvaneRun;

// Each command reads the document from a pipe, JSON or YAML, as it reads it from a file.
TEST_F(PipeDocumentRun, EveryCommandReadsADocumentFromAPipeByItsText) {
  writeFile("pets.yaml", petsYaml);
  ASSERT_EQ(run({"i18n", "pets.yaml", "--output", "texts.json"}).status, 0);
  ASSERT_EQ(run({"format", "pets.yaml", "--output", "formatted.json"}).status, 0);
  const std::string texts = readFile("texts.json");
  const std::string formatted = readFile("formatted.json");
  ASSERT_THAT(texts, HasSubstr("The pets."));
  for (const auto& [text, file] : {std::pair{petsYaml, "pets.yaml"}, std::pair{petsJson, "pets.json"}}) {
    SCOPED_TRACE(file);
    writeFile(file, text);
    {
      // The findings are those of the file, at the same places, under the pipe's name.
      RunResult expected = run({"lint", file});
      ASSERT_THAT(expected.out, HasSubstr("issues"));
      expected.out.replace(0, expected.out.find('\n'), "PIPE");
      const TextPipe pipe(text);
      RunResult result = run({"lint", pipe.name()});
      ASSERT_EQ(result.out.substr(0, result.out.find('\n')), pipe.name());
      result.out.replace(0, pipe.name().size(), "PIPE");
      EXPECT_EQ(result.out, expected.out);
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.status, expected.status);
    }
    {
      const TextPipe pipe(text);
      const RunResult result = run({"diff", pipe.name(), "pets.yaml"});
      EXPECT_EQ(result.out, "pets.yaml\nNo changes\n");
      EXPECT_EQ(result.status, 0) << result.err;
    }
    {
      const TextPipe pipe(text);
      EXPECT_EQ(run({"i18n", pipe.name(), "--output", "piped-texts.json"}).status, 0);
      EXPECT_EQ(readFile("piped-texts.json"), texts);
    }
    {
      const TextPipe pipe(text);
      const RunResult result = run({"format", pipe.name(), "--output", "piped.json"});
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(readFile("piped.json"), formatted);
    }
    {
      const TextPipe pipe(text);
      const RunResult result =
          run({"generate", "data", pipe.name(), "-p", "/components/schemas/Pet", "-o", "pet.json"});
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_THAT(readFile("pet.json"), HasSubstr("{"));
    }
    // The copy of the document a project may hold is the text the run read.
    writeFile("copy.yaml",
              "version: '1.0'\ncommands:\n  generate:\n    doc_html: {openapi_schema: openapi.txt}\n"
              "    server_express: {openapi_schema: openapi.txt}\n");
    for (const std::string target : {"doc html", "server express"}) {
      SCOPED_TRACE(target);
      const TextPipe pipe(text);
      const RunResult result = run({"generate", target.substr(0, target.find(' ')), target.substr(target.find(' ') + 1),
                                    pipe.name(), "-o", "project", "-c", "copy.yaml"});
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(readFile("project/openapi.txt"), text);
      std::filesystem::remove_all(workDir / "project");
    }
  }
}

// A text that does not begin with "{" or "[" is YAML: a JSON mistake is not hidden by reading
// it as YAML, and a YAML mistake is named as such.
TEST_F(PipeDocumentRun, TheReaderOfTheTextNamesItsMistakes) {
  {
    const TextPipe pipe("{\"openapi\": \"3.1.0\",}");
    const RunResult result = run({"lint", pipe.name()});
    EXPECT_THAT(result.err, HasSubstr("JSON parse error in " + pipe.name() + " at line 1, column 21"));
    EXPECT_EQ(result.status, 2);
  }
  {
    const TextPipe pipe("openapi: 3.1.0\ninfo: [\n");
    const RunResult result = run({"lint", pipe.name()});
    EXPECT_THAT(result.err, HasSubstr(pipe.name()));
    EXPECT_THAT(result.err, Not(HasSubstr("JSON")));
    EXPECT_EQ(result.status, 2);
  }
}

// A pipe was used up by reading it: a command that would write the document back refuses, and
// writes no file beside it either.
TEST_F(PipeDocumentRun, ACommandThatWouldWriteBackIntoAPipeRefuses) {
  writeFile("pets.yaml", petsYaml);
  {
    const TextPipe pipe(petsJson);
    const RunResult result = run({"format", pipe.name()});
    EXPECT_EQ(result.err, "Cannot format " + pipe.name() +
                              " in place: it is not a regular file. To write its result, name the output with "
                              "--output.\n");
    EXPECT_EQ(result.status, 1);
  }
  {
    std::string newer = petsYaml;
    newer.replace(newer.find("title: Pets"), 11, "title: Pet store");
    const TextPipe pipe(newer);
    const RunResult result = run({"diff", "--update-version", "pets.yaml", pipe.name()});
    EXPECT_EQ(result.err, "Cannot rewrite the version of " + pipe.name() + ": it is not a regular file\n");
    EXPECT_EQ(result.status, 2);
  }
  {
    // A fix would remove the repeated enum value.
    std::string repeated = petsYaml;
    repeated.replace(repeated.find("{type: string}"), 14, "{type: string, enum: [a, a]}");
    const TextPipe pipe(repeated);
    const RunResult result = run({"lint", "--fix", pipe.name()});
    EXPECT_EQ(result.err, "Cannot auto-fix " + pipe.name() + ": it is not a regular file\n");
    EXPECT_EQ(result.status, 2);
  }
}

// The README's command lines, as a shell runs them, on the README's example description.
TEST_F(PipeDocumentRun, TheReadmeCommandsReadFromPipes) {
  writeFile("api.yaml", readFile(std::string(ZARVANE_SOURCE_DIR) + "/examples/petstore.yaml"));
  ASSERT_EQ(run({"format", "api.yaml", "--output", "api.json"}).status, 0);
  for (const std::string command : {"zarvane lint <(cat api.yaml)", "zarvane lint /dev/stdin < api.json",
                                    "cat api.yaml | zarvane lint /dev/stdin"}) {
    SCOPED_TRACE(command);
    const std::string script = "cd '" + workDir.string() + "' && zarvane() { '" + ZARVANE_BINARY +
                               "' \"$@\"; } && " + command + " > out.txt 2> err.txt";
    EXPECT_EQ(runBash(script), 0) << readFile("out.txt") << readFile("err.txt");
    EXPECT_EQ(readFile("err.txt"), "");
  }
}
