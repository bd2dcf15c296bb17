#include "openapi_generator_data/src/value_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/src/memory_file_system.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::openapi_generator::data {
namespace {

// Values streamed one by one give the text of the whole array written at once: in JSON the
// very text; in YAML one that reads as the same array (the lines that continue a scalar
// may be indented further).
TEST(ValueStream, WritesTheTextOfTheWholeArray) {
  const std::vector<std::string> groups[] = {
      {R"(1)"},
      {R"({"id": 7, "name": "x", "tags": ["a", "b"], "meta": {}})", R"([])", R"({})"},
      {R"("two\nlines\n\nand a gap")", R"({"text": "first\n\nthird\n", "n": null})", R"(["- dash", "#hash", ""])"},
      {R"([[1, [2, {"deep": [true, false]}]], {"a": {"b": {"c": 1.5}}}])", R"("plain")", R"(-0.25)"},
  };
  for (const FileFormat format : {FileFormat::JSON, FileFormat::YAML}) {
    for (const auto& values : groups) {
      SCOPED_TRACE(testing::PrintToString(values));
      jv::JVDoc whole;
      whole.setRoot(jv::JV::Type::Array);
      MemoryFileSystem files;
      auto writer = files.openWriter("out");
      ValueStream stream(*writer, format);
      for (const std::string& text : values) {
        whole.root()->add(jv::readString(text, FileFormat::JSON)->root()->clone());
        stream.add(jv::readString(text, FileFormat::JSON)->root()->clone());
      }
      stream.finish();
      writer->commit();
      std::string expected;
      jv::writeString(whole, expected, format);
      const std::string written = files.read("out");
      if (format == FileFormat::JSON) {
        EXPECT_EQ(written, expected);
      } else {
        EXPECT_TRUE(jv::readString(written, FileFormat::YAML)->root()->equal(*whole.root())) << written;
      }
    }
  }
}

}  // namespace
}  // namespace zarvane::openapi_generator::data
