/*
 * Checks that property orders are read and validated yet leave the output in source order, and
 * that a section for another format changes nothing here. withSection builds a configured
 * Formatter from JSON text for both tests.
 */
#include "asyncapi_format/src/formatter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::asyncapi_format {
namespace {

Formatter withSection(const std::string& sectionJson) {
  const auto section = jv::readString(sectionJson, FileFormat::JSON);
  Formatter formatter;
  formatter.setConfig(section->root());
  return formatter;
}

TEST(AsyncAPIFormatter, KeepsTheSourceOrderWhateverTheConfiguredOrders) {
  const Formatter formatter = withSection(R"({"asyncapi": {"indent": 4, "property_order": {
      "default": "sorted", "no such object": ["b"], "info": "sorted"}}})");
  EXPECT_EQ(formatter.config.propertyOrder("no such object"), Configuration::PropertyOrder::Fixed);
  // channels is not listed, so it takes the sorted default.
  EXPECT_EQ(formatter.config.propertyOrder("channels"), Configuration::PropertyOrder::Sorted);
  // Both objects are out of alphabetical order, so applying the configured sorting would show in
  // the output.
  const auto doc = jv::readString(R"({"info": {"version": "1", "title": "t"}, "asyncapi": "3.0.0"})", FileFormat::JSON);
  std::ostringstream out;
  formatter.process(doc.get(), out, FileFormat::JSON);
  EXPECT_EQ(out.str(), "{\n    \"info\": {\n        \"version\": \"1\",\n        \"title\": \"t\"\n    },\n"
                       "    \"asyncapi\": \"3.0.0\"\n}\n");
}

TEST(AsyncAPIFormatter, ChecksItsPartOfTheSection) {
  for (const char* section : {R"({"asyncapi": {"format": "xml"}})", R"({"asyncapi": {"indent": -1}})",
                              R"({"asyncapi": {"property_order": {"info": 1}}})"}) {
    SCOPED_TRACE(section);
    EXPECT_THROW(withSection(section), std::runtime_error);
  }
  // The indent of 8 is for openapi, so the 2 expected here is the built-in one.
  Formatter untouched = withSection(R"({"openapi": {"indent": 8}})");
  EXPECT_EQ(untouched.config.indent, 2u);
  // A null section must be accepted too, with the defaults still applicable afterwards.
  untouched.setConfig(nullptr);
  untouched.setDefaultConfig();
  EXPECT_EQ(untouched.config.targetFormat, FileFormat::YAML);
}

}  // namespace
}  // namespace zarvane::asyncapi_format
