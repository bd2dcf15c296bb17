#pragma once

#include "openapi_format/src/configuration.h"
#include "openapi_format/src/document_formatter.h"

namespace zarvane::openapi_format {

// Rewrites OpenAPI documents: each object's members in the order configured for its kind.
using Formatter = DocumentFormatter<Configuration>;

}  // namespace zarvane::openapi_format
