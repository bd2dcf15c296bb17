#include "openapi_generator_data/src/plugin.h"

#include <fmt/format.h>

#include <stdexcept>

#include "foundation/src/file_system.h"
#include "foundation/src/validators.h"
#include "jv/src/jv.h"
#include "jv/src/jv_io.h"
#include "jv_generator/src/generator.h"
#include "jv_generator/src/schema_error.h"
#include "openapi_generator_data/src/placed_schema_error.h"
#include "openapi/src/node.h"
#include "openapi/src/schema.h"
#include "openapi_generator/src/config_error.h"
#include "openapi_generator/src/context.h"
#include "openapi_generator_data/src/value_stream.h"

namespace zarvane::openapi_generator::data {

Plugin::Plugin(Context& context)
    : openapi_generator::Plugin(context), generator_(std::make_unique<jv_generator::Generator>()) {}

Plugin::~Plugin() = default;

void Plugin::setOption(const std::string& name, const std::string& value) {
  if (name == "pointer") {
    if (!isValidJsonPointer(value)) throw ConfigError("Invalid JSON pointer", nullptr);
    pointer_ = value;
  } else if (name == "mimeType") {
    // Checked only: every value is written as JSON or YAML, by the output's extension.
    if (!isValidMediaType(value)) throw ConfigError("Invalid MIME type", nullptr);
  } else if (name == "quantity") {
    const std::optional<number::Number> quantity = number::Number::parse(value);
    // compare gives 2 for NaN, which is no positive number either.
    if (!quantity || quantity->compare(0LL) != 1 || quantity->isNaN()) {
      throw ConfigError("Quantity is not a positive number", nullptr);
    }
    if (quantity->compare(static_cast<long long>(kMaxQuantity)) > 0) {
      throw ConfigError(fmt::format("Quantity is greater than {}", kMaxQuantity), nullptr);
    }
    quantity_ = *quantity;
  } else {
    openapi_generator::Plugin::setOption(name, value);
  }
}

void Plugin::setConfig(const jv::JV* config) {
  if (const jv::JV* section = config ? config->find("/commands/generate/data") : nullptr) {
    generator_->configuration().fromJV(*section);
  }
}

// The same ranges as a configuration file without the section, so that adding a file for
// another command does not change the values.
void Plugin::setDefaultConfig() { generator_->configuration() = jv_generator::Configuration{}; }

void Plugin::configureSelf() {
  const openapi::Node* node = context.findNode(pointer_);
  if (!node) throw std::runtime_error(fmt::format("Schema not found at {} in {}", pointer_, context.inputPath()));
  // A "$ref" stands for the schema it names.
  schema_ = node->resolveNodeAs<openapi::Schema>();
  if (!schema_) throw std::runtime_error("Node at " + pointer_ + " is not a schema");
}

// Building the parts finds the schemas no value fits before anything is written.
void Plugin::collectData() {
  try {
    generator_->setSchema(schema_);
  } catch (const jv_generator::SchemaError& error) {
    throwPlaced(error, context);
  }
}

void Plugin::generateCode() {
  const std::optional<FileFormat> format = jv::guessFormat(outputPath());
  if (!format) throw std::runtime_error("Cannot guess format for " + outputPath());
  const std::unique_ptr<FileWriter> writer = context.fs().openWriter(outputPath());
  try {
    if (quantity_.compare(1LL) <= 0) {
      writer->write(valueText(generator_->generate(), *format));
    } else {
      ValueStream values(*writer, *format);
      // A fractional quantity rounds up; the option's cap bounds the loop.
      for (long long index = 0; quantity_.compare(index) > 0; ++index) values.add(generator_->generate());
      values.finish();
    }
  } catch (const jv_generator::SchemaError& error) {
    throwPlaced(error, context);
  }
  writer->commit();
}

}  // namespace zarvane::openapi_generator::data
