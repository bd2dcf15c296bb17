#pragma once

#include "asyncapi_format/src/configuration.h"
#include "openapi_format/src/document_formatter.h"

namespace zarvane::asyncapi_format {

// Rewrites AsyncAPI documents in the configured format and indentation, every object in
// its source order.
using Formatter = openapi_format::DocumentFormatter<Configuration>;

}  // namespace zarvane::asyncapi_format
