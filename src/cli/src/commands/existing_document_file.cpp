#include "cli/src/commands/existing_document_file.h"

#include <exception>
#include <filesystem>
#include <memory>

#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"

namespace zarvane::cli {

ExistingDocumentFile::ExistingDocumentFile(const std::filesystem::path& path, FileFormat format) : format_(format) {
  // A pipe or a device would be read without end, or for nothing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  try {
    text_.emplace(FileText::read(path));
  } catch (const std::exception&) {
    // Unreadable, it holds no document that may be replaced.
  }
}

void ExistingDocumentFile::follow(std::string_view piece) {
  if (!text_ || !sameTextSoFar_) return;
  sameTextSoFar_ = text_->text().substr(followed_, piece.size()) == piece;
  followed_ += piece.size();
}

bool ExistingDocumentFile::holds(const jv::JV& root) const {
  if (!text_) return false;
  if (sameTextSoFar_ && followed_ == text_->text().size()) return true;
  try {
    const std::unique_ptr<jv::JVDoc> existing = jv::readString(text_->text(), format_);
    return existing != nullptr && existing->root() != nullptr && existing->root()->equal(root);
  } catch (const std::exception&) {
    // Text that does not read as a document holds none.
    return false;
  }
}

}  // namespace zarvane::cli
