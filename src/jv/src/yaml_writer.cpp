#include "jv/src/yaml_writer.h"

#include <stdexcept>

#include "jv/src/yaml_writer_impl.h"

namespace zarvane::jv::yaml {

YAMLWriter::YAMLWriter() : impl(std::make_unique<Impl>()) {}

YAMLWriter::~YAMLWriter() = default;

void YAMLWriter::setIndentSize(std::uint64_t size) {
  if (size < 2 || size > 10) throw std::invalid_argument("Indent size must be between 2 and 10");
  impl->indentSize = size;
  impl->indentStep = static_cast<std::int32_t>(size);
}

const std::string& YAMLWriter::toString() const { return impl->output; }

}  // namespace zarvane::jv::yaml
