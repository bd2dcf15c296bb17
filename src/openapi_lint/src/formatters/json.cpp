/*
 * Writes the lint result as one JSON array, grouped by file. sortIssues supplies the groups and
 * their order, the whole document is built in memory, and only then does it go to the stream; a
 * result without issues gives an empty array.
 */
#include "openapi_lint/src/formatters/json.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "openapi_lint/src/formatters/issue_value.h"
#include "openapi_lint/src/formatters/sort_issues.h"

namespace zarvane::openapi_lint {

void JSONFormatter::format(const Context& context) {
  std::map<std::string, std::vector<std::size_t>> issuesByFile;
  sortIssues(context, issuesByFile);
  jv::JVDoc doc;
  jv::JV& files = *doc.setRoot(jv::JV::Type::Array);
  for (const auto& [file, group] : issuesByFile) {
    jv::JV& entry = *files.addObject();
    entry.setStringProperty("filePath", file);
    jv::JV& messages = *entry.setArrayProperty("messages");
    // The group holds indices into the context's issue list, already in line and column order, so
    // the messages keep that order.
    for (std::size_t index : group) addIssueValue(messages, context.result.issues[index]);
  }
  // The writer streams the text; the stream is flushed once, at the end.
  jv::writeStream(doc, out, FileFormat::JSON);
  out << '\n' << std::flush;
}

}  // namespace zarvane::openapi_lint
