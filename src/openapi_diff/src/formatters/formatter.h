#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace zarvane::openapi_diff {

class Report;

// Writes a whole report, in one call, to the stream it was made for.
class Formatter {
 public:
  virtual ~Formatter() = default;
  virtual void format(const Report& report) = 0;
};

// The stream belongs to the caller and outlives the formatter.
class BasicFormatter : public Formatter {
 public:
  explicit BasicFormatter(std::ostream& out) : out_(out) {}

 protected:
  std::ostream& out_;
};

// The formatter for a report name and a formatter name, both exact words; "Invalid formatter
// ({formatter}) or report ({report}) name" for a pair it does not know.
std::unique_ptr<Formatter> createFormatter(const std::string& report, const std::string& formatter,
                                           std::ostream& out);

}  // namespace zarvane::openapi_diff
