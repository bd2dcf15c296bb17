/*
 * Turns a directory tree into a map of path to content, compares two such maps, and assembles
 * OpenAPI JSON by joining string fragments. Because the maps are plain values, a tree read before
 * a run can be compared with one read after it. Nothing is shared between calls.
 */
#include "project_trees.h"

#include <fstream>
#include <iterator>

std::map<std::string, std::string> textsBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> texts;
  if (!std::filesystem::exists(folder)) return texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Keys are relative to folder, so trees under different roots compare equal when their
    // contents match.
    std::string& text = texts[entry.path().lexically_relative(folder).string()];
    if (entry.is_directory()) {
      // Folders get an entry too, so one left behind empty still shows up as a difference.
      text = "(a folder)";
    } else {
      // Binary mode keeps line endings as they are on disk.
      std::ifstream in(entry.path(), std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  return texts;
}

std::vector<std::string> differingPaths(const std::map<std::string, std::string>& one,
                                        const std::map<std::string, std::string>& other) {
  std::vector<std::string> paths;
  for (const auto& [path, text] : one) {
    // A missing path differs even from an empty text: {a:1, b:2} against {a:1, b:3, c:4} gives b
    // here, then c from the loop below.
    if (const auto found = other.find(path); found == other.end() || found->second != text) paths.push_back(path);
  }
  for (const auto& entry : other) {
    if (!one.contains(entry.first)) paths.push_back(entry.first);
  }
  return paths;
}

std::string petsRelease(int release) {
  std::string paths = R"("/pets": {"get": {"tags": ["pets"], "operationId": "listPets", "responses": {"200":
      {"description": "ok", "content": {"application/json": {"schema": {"type": "array",
        "items": {"$ref": "#/components/schemas/Pet"}}}}}}}})";
  std::string pet = R"("id": {"type": "integer"}, "name": {"type": "string"})";
  std::string schemas;
  if (release > 1) {
    paths += R"(, "/pets/{id}": {"get": {"tags": ["pets"], "operationId": "showPet", "parameters": [{"name": "id",
        "in": "path", "required": true, "schema": {"type": "string"}}], "responses": {"200": {"description": "ok",
        "content": {"application/json": {"schema": {"$ref": "#/components/schemas/Pet"}}}}}}})";
    // This reference needs the Owner schema added at the end of this branch.
    pet += R"(, "owner": {"$ref": "#/components/schemas/Owner"})";
    for (const std::string tag : {"agents", "owners", "stores"}) {
      // For "owners" this yields the path "/owners/{id}" and the operationId "get_owners"; the
      // leading comma continues the paths object.
      paths += ", \"/" + tag + R"(/{id}": {"get": {"tags": [")" + tag + R"("], "operationId": "get_)" + tag +
               R"(", "parameters": [{"name": "id", "in": "path", "required": true, "schema": {"type": "string"}}],
          "responses": {"200": {"description": "ok", "content": {"application/json": {"schema":
            {"$ref": "#/components/schemas/Owner"}}}}}}})";
    }
    schemas = R"(, "Owner": {"type": "object", "required": ["name"], "properties": {"name": {"type": "string"}}})";
  }
  return R"({"openapi": "3.0.3", "info": {"title": "Pets", "version": ")" + std::to_string(release) +
         R"("}, "paths": {)" + paths + R"(}, "components": {"schemas": {"Pet": {"type": "object", "required": ["id"],
      "properties": {)" + pet + "}}" + schemas + "}}}";
}

