#pragma once

#include <iosfwd>

#include "foundation/src/file_format.h"
#include "jv/src/io_options.h"
#include "jv/src/jv_io.h"

namespace zarvane::jv {
class JV;
class JVDoc;
}  // namespace zarvane::jv

namespace zarvane::openapi_format {

// Writes documents of one kind in the layout its configuration gives: Config reads its
// part of the "format" section and says in which order each object's members go.
template <typename Config>
class DocumentFormatter {
 public:
  // Read by the format command for the target format.
  Config config;

  // A null section leaves the configuration as it is.
  void setConfig(const jv::JV* section) {
    if (section != nullptr) config.fromJV(section);
  }
  void setDefaultConfig() { config.reset(); }

  // Writes doc, which must have a root, in format whatever the configured target format.
  void process(const jv::JVDoc* doc, std::ostream& out, FileFormat format) const {
    jv::writeStream(*doc, out, writeOptions(*doc, format));
  }

  // How doc is to be written in format; doc must not change while they are in use.
  jv::StreamWriteOptions writeOptions(const jv::JVDoc& doc, FileFormat format) const {
    return jv::StreamWriteOptions{format, config.indent, config.memberOrderFactory(doc)};
  }
};

}  // namespace zarvane::openapi_format
