/*
 * Runs the zarvane command line for the spring server target and compares both output streams, the
 * exit status and the Java project left on disk. Configurations and documents go into the
 * fixture's work directory, where the relative output folder out also lands, and the checks then
 * read the files from there. GenerateSpringRun is an alias of the shared ZarvaneRun fixture, so it
 * adds no state and only names the suite. Where a run should succeed, its status is asserted
 * before the folder is listed, since listing a missing folder throws.
 */
#include "zarvane_run.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const std::string petsFixture = std::string(ZARVANE_SOURCE_DIR) + "/tests/e2e/spring/pets.yaml";

// Classes are collected per tag and methods are named after the operation's id, while the two
// suffixes become the web/ and domain/ folders in the expected paths.
const std::string groupedByTagNamedById =
    "version: '1.0'\n"
    "commands:\n"
    "  generate:\n"
    "    server_spring:\n"
    "      controller_grouping: tag\n"
    "      action_naming: id\n"
    "      web_package_name_suffix: web\n"
    "      domain_package_name_suffix: domain\n";

// The files under the folder, relative to it, in byte order.
std::vector<std::string> filesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
  // The iterator's order is unspecified, so an ordered match such as ElementsAre needs this sort.
  // Capitals come before small letters: Application.java precedes domain/.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

using GenerateSpringRun = ZarvaneRun;

TEST_F(GenerateSpringRun, PetsProjectHoldsTheApplicationTheGroupsClassesAndOneRecordPerObjectSchema) {
  writeFile("config.yaml", groupedByTagNamedById);
  const RunResult result =
      run({"generate", "server", "spring", petsFixture, "-o", "out", "--package-name", "com.example.pets", "-c",
           "config.yaml"});
  EXPECT_EQ(result.out, "");
  // What is lost is told, at its place in the file, though the project is written; a
  // schema that admits every value (extra) loses nothing as Object.
  EXPECT_EQ(result.err,
            petsFixture + ":11:11 Warning Parameter 'filter' has an object schema and is bound as its text (String)\n");
  ASSERT_EQ(result.status, 0);
  const std::string main = "src/main/java/com/example/pets/";
  EXPECT_THAT(filesUnder(workDir / "out"),
              ElementsAre(".zarvane-generated", main + "Application.java", main + "domain/pets/ListPets200ResponseDTO.java",
                          main + "domain/pets/ListPetsParamDTO.java", main + "domain/pets/PetsService.java",
                          main + "domain/pets/PetsServiceImpl.java", main + "domain/shared/dto/Owner.java",
                          main + "domain/shared/dto/Pet.java", main + "domain/shared/dto/Toy.java",
                          main + "web/pets/PetsController.java",
                          "src/test/java/com/example/pets/web/pets/PetsControllerTest.java"));

  const std::string controller = readFile("out/" + main + "web/pets/PetsController.java");
  // The texts are looked up one at a time, so their order in the class is not checked. OPTIONS
  // goes through @RequestMapping because Spring has no shortcut annotation for it, as it has for
  // GET and POST.
  for (const char* line : {
           "package com.example.pets.web.pets;\n",
           "import com.example.pets.domain.pets.PetsService;\n",
           "@RestController\n@Validated\nclass PetsController {\n",
           "@GetMapping(\"/pets\")\nList<ListPets200ResponseDTO> handleListPets(@RequestParam(name=\"limit\", required=false) "
           "Integer limit, @RequestParam(name=\"filter\", required=false) String filter) {\n"
           "    return this.service.listPets(limit, filter);\n}\n",
           "@PostMapping(\"/pets\")\n@ResponseStatus(HttpStatus.CREATED)\n"
           "void handleCreatePet(@RequestBody(required=false) @Valid Pet body) {\n"
           "    this.service.createPet(body);\n}\n",
           "@RequestMapping(value = \"/pets\", method = RequestMethod.OPTIONS)\n"
           "@ResponseStatus(HttpStatus.NO_CONTENT)\nvoid handlePetOptions() {\n",
           "@GetMapping(\"/pets/{petId}\")\nPet handleGetPet(@PathVariable(\"petId\") @NotNull Integer petId) {\n"
           "    return this.service.getPet(petId);\n}\n",
       }) {
    EXPECT_THAT(controller, HasSubstr(line));
  }

  // The components stand in alphabetical order and the no-argument constructor passes its sample
  // values in the same order: Map.of() is extra, 42L is id, "Hello" is name. With new Pet() in
  // place of null for parent, that constructor would call itself without end.
  EXPECT_THAT(readFile("out/" + main + "domain/shared/dto/Pet.java"),
              HasSubstr("public record Pet (\n"
                        "    Object extra,\n"
                        "    @JsonProperty(required=true) @NotNull Long id,\n"
                        "    @JsonProperty(required=true) @NotNull @Size(min = 1, max = 2147483647) String name,\n"
                        "    @Valid Owner owner,\n"
                        "    @Valid Pet parent,\n"
                        "    @Size(max = 3) @Valid List<Toy> toys,\n"
                        "    Boolean vaccinated,\n"
                        "    Double weight\n"
                        ") {\n"
                        "    public Pet() {\n"
                        "        this(java.util.Map.of(), 42L, \"Hello\", null, null, List.of(), true, 3.14);\n"));
  // @Pattern must match the whole string while a JSON Schema pattern may match anywhere, hence
  // (?s:.*) on both sides, where s lets the dot cross line breaks. \z accepts only the very end; $
  // in Java would also accept the place before a final line break.
  EXPECT_THAT(readFile("out/" + main + "domain/pets/ListPets200ResponseDTO.java"),
              HasSubstr("    @Pattern(regexp = \"(?s:.*)(?:^\\\\d+\\\\z)(?s:.*)\") String id\n"));
  EXPECT_THAT(readFile("out/" + main + "domain/pets/PetsServiceImpl.java"),
              HasSubstr("@Override\npublic Pet getPet( @NotNull Integer petId) {return new Pet();}\n"));
}

TEST_F(GenerateSpringRun, ErrorsArePrintedAndNothingIsWritten) {
  writeFile("api.yaml",
            "openapi: 3.1.0\ninfo: {title: T, version: '1'}\ntags: [{name: t}]\npaths:\n  /x:\n    get:\n"
            "      operationId: op\n      tags: [t]\n      parameters: [{name: '-', in: query, schema: {type: string}}]\n"
            "      responses: {'204': {description: none}}\n");
  const RunResult result = run({"generate", "server", "spring", "api.yaml", "-o", "out"});
  // At the parameter's own line and column.
  EXPECT_THAT(result.err, HasSubstr("9:20 "));
  EXPECT_THAT(result.err, HasSubstr("Fatal Parameter '-' cannot be made a Java name"));
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_FALSE(std::filesystem::exists(workDir / "out"));
}

// The README's own command, as written: the configuration's package_name places every class,
// since the command line names no package.
TEST_F(GenerateSpringRun, TheReadmeCommandWritesUnderTheConfiguredPackage) {
  std::ifstream readme(std::string(ZARVANE_SOURCE_DIR) + "/README.md");
  std::string line;
  // rfind limited to position 0 is a test for the start of the line. If no line matches, the
  // assertion below fails on whatever was read last.
  while (std::getline(readme, line) && line.rfind("zarvane generate server spring ", 0) != 0) {
  }
  ASSERT_EQ(line,
            "zarvane generate server spring examples/petstore.yaml -o /tmp/petstore-spring -c examples/zarvane.yaml");
  std::filesystem::copy(std::string(ZARVANE_SOURCE_DIR) + "/examples", workDir / "examples",
                        std::filesystem::copy_options::recursive);
  // run takes the arguments without the program name. Splitting at white space suffices because
  // the asserted command has no quoted words; the /tmp folder is swapped for out to stay in the
  // work directory.
  std::istringstream words(line.substr(std::string("zarvane ").size()));
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) arguments.push_back(word == "/tmp/petstore-spring" ? "out" : word);
  const RunResult result = run(arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  // Its closed objects lose nothing: nothing to tell.
  EXPECT_EQ(result.err, "");
  const std::vector<std::string> files = filesUnder(workDir / "out");
  EXPECT_THAT(files, ::testing::Contains("src/main/java/com/example/petstore/Application.java"));
  for (const std::string& file : files)
    EXPECT_THAT(file, ::testing::AnyOf(::testing::StartsWith("src/main/java/com/example/petstore/"),
                                       ::testing::StartsWith("src/test/java/com/example/petstore/"),
                                       ::testing::Eq(".zarvane-generated")));
}
