#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Every file below folder with its text and every folder marked as one, by its path from
// folder; empty when there is none.
std::map<std::string, std::string> textsBelow(const std::filesystem::path& folder);

// The paths whose entry differs between two trees of textsBelow.
std::vector<std::string> differingPaths(const std::map<std::string, std::string>& one,
                                        const std::map<std::string, std::string>& other);

// Two releases of a description: the second adds an operation to the first's tag, three tags,
// each a module or a package folder of its own in a server project, and a member to the first's
// schema, so that the regeneration replaces files as well as adding them.
std::string petsRelease(int release);
