#include "openapi_generator_doc_html/src/member_declarations.h"

#include <fmt/format.h>

#include <iterator>
#include <utility>

#include "openapi_generator_doc_html/src/overview.h"

namespace zarvane::openapi_generator::doc_html {

std::string MemberDeclarations::expression(const nlohmann::json& value) {
  std::string out;
  AstroExpressionWriter writer(out);
  write(value, 0, 0, writer, out);
  return out;
}

std::string MemberDeclarations::declare(const nlohmann::json& members) {
  std::string text = expression(members);
  std::string name = fmt::format("members{}", declarations_.size());
  declarations_.push_back({{"name", name}, {"text", std::move(text)}});
  return name;
}

// As the writer lays values out (an entry a line, two more spaces a level), down to the
// "members" objects past the levels written in place (levels: those around the value), which
// are declared instead.
void MemberDeclarations::write(const nlohmann::json& value, unsigned indentation, unsigned levels,
                               AstroExpressionWriter& writer, std::string& out) {
  if (!value.is_structured() || value.empty()) {
    writer.write(value, indentation);
    return;
  }
  const bool object = value.is_object();
  out += object ? "{\n" : "[\n";
  for (auto entry = value.begin(); entry != value.end(); ++entry) {
    out.append(indentation + 2, ' ');
    if (object) {
      writer.write(nlohmann::json(entry.key()));
      out += ": ";
    }
    const bool members = object && entry.key() == "members" && entry->is_object();
    if (members && levels == kLevelsInPlace) {
      out += declare(*entry);
    } else {
      write(*entry, indentation + 2, members ? levels + 1 : levels, writer, out);
    }
    out += std::next(entry) == value.end() ? "\n" : ",\n";
  }
  out.append(indentation, ' ');
  out += object ? '}' : ']';
}

}  // namespace zarvane::openapi_generator::doc_html
