/*
 * Keeps the console output for AnnouncingPlugin here, so its header needs no iostream.
 */
#include "openapi_generator/src/announcing_plugins.h"

#include <iostream>

namespace zarvane::openapi_generator {

void announce(std::string_view line) { std::cout << line << std::endl; }

}  // namespace zarvane::openapi_generator
