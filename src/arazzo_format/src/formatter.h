#pragma once

#include "arazzo_format/src/configuration.h"
#include "openapi_format/src/document_formatter.h"

namespace zarvane::arazzo_format {

// Rewrites Arazzo workflow documents: each object's members in the order configured for its kind.
using Formatter = openapi_format::DocumentFormatter<Configuration>;

}  // namespace zarvane::arazzo_format
