#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/tests/temporary_directory.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/source_edits.h"
#include "jv/src/source_text_patch.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/openapi_writer.h"
#include "openapi/src/reader_result.h"

namespace zarvane::openapi {
namespace {

constexpr std::string_view document =
    "openapi: 3.1.0\n"
    "info:\n"
    "  title: Pets # the name\n"
    "  version: '1'\n"
    "paths: {}\n";

class FilePatchTest : public TemporaryDirectoryTest {
 protected:
  // Reads the text from a file and gives it a new title, for a patch to write.
  std::unique_ptr<OpenAPIReadResult> readAndRetitle(std::string_view text = document, std::string_view title = "Cats") {
    file = path("pets.yaml");
    store(file, std::string(text));
    auto read = checkedReadFromFile(file);
    edits = std::make_unique<jv::SourceEdits>();
    edits->replace(*read->doc->root()->find("/info/title"), *edits->keep(std::make_unique<jv::JV>(title)));
    return read;
  }

  // commit's message, and that the file holds what it held before.
  std::string refusal(FilePatch& patch, const std::string& held) const {
    try {
      patch.commit();
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(contents(file), held);
      return error.what();
    }
    ADD_FAILURE() << "the patch was committed";
    return "";
  }

  std::filesystem::path file;
  std::unique_ptr<jv::SourceEdits> edits;
};

TEST_F(FilePatchTest, ReplacesTheFileWithTheChangedTextOnly) {
  const auto read = readAndRetitle();
  FilePatch patch(read.get(), *edits, file);
  EXPECT_TRUE(patch.commit());
  EXPECT_EQ(contents(file), "openapi: 3.1.0\ninfo:\n  title: Cats # the name\n  version: '1'\npaths: {}\n");
}

// LS and PS are line breaks to YAML 1.1 readers and text to YAML 1.2 ones: a new text holding
// them is written double-quoted with them escaped, whatever the style of the text it replaces.
TEST_F(FilePatchTest, WritesLineAndParagraphSeparatorsEscaped) {
  for (const std::string_view source : {
           "openapi: 3.1.0\ninfo:\n  title: Pets # the name\n  version: '1'\npaths: {}\n",
           "openapi: 3.1.0\ninfo:\n  title: 'Pets'\n  version: '1'\npaths: {}\n",
           "openapi: 3.1.0\ninfo:\n  title: \"Pets\"\n  version: '1'\npaths: {}\n",
           "openapi: 3.1.0\ninfo: {title: Pets, version: '1'}\npaths: {}\n",
       }) {
    SCOPED_TRACE(source);
    const auto read = readAndRetitle(source, "a \xE2\x80\xA8 b\xE2\x80\xA9");
    FilePatch patch(read.get(), *edits, file);
    EXPECT_TRUE(patch.commit());
    EXPECT_NE(contents(file).find("title: \"a \\u2028 b\\u2029\""), std::string::npos) << contents(file);
  }
}

// A text that reads as something else than the fixed document, or not at all, never takes
// the file's place: the first place it differs at is named.
TEST_F(FilePatchTest, RefusesATextThatDoesNotReadBackAsTheFixedDocument) {
  struct Case {
    std::string_view patched;
    std::string_view named;
  };
  for (const auto& [patched, named] : std::initializer_list<Case>{
           {"openapi: 3.1.0\ninfo:\n  title: Dogs\n  version: '1'\npaths: {}\n",
            "at /info/title, line 3, column 10: another value than the one meant"},
           {"openapi: 3.1.0\ninfo:\n  version: '1'\n  title: Cats\npaths: {}\n",
            "at /info, line 3, column 12: the member \"title\" is meant here"},
           {"openapi: 3.1.0\ninfo:\n  title: Cats\n  version: 1\npaths: {}\n",
            "at /info/version, line 4, column 12: a number where a string is meant"},
           {"openapi: 3.1.0\ninfo:\n  title: Cats\n  version: '1'\npaths: {}\nx: 1\n",
            "at the root, line 6, column 4: the member \"x\" is not meant"},
           {"openapi: 3.1.0\ninfo:\n  title: [Cats\n", "it does not read: "},
       }) {
    SCOPED_TRACE(patched);
    const auto read = readAndRetitle();
    std::string message;
    {
      FilePatch patch(read.get(), *edits, file, {},
                      [text = std::string(patched)](std::string_view source, FileFormat, const jv::JV&,
                                                    const jv::WrittenTree&) {
                        jv::PatchedText made(source);
                        made.append(text);
                        return made;
                      });
      message = refusal(patch, std::string(document));
    }
    // The refused text was written beside the file: nothing of it is left there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_), std::filesystem::directory_iterator()),
              1);
    EXPECT_NE(message.find(file.string() + ": the fixed text would not read as the fixed document, "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(named), std::string::npos) << message;
    EXPECT_NE(message.find("the file is left as it was"), std::string::npos) << message;
  }
}

// The text patched is the one read: a file saved by another program since is not replaced
// by the fixed old text nor by a mix of both, whether the other program put a new file in
// its place or wrote into it, keeping its size and even its modification time.
TEST_F(FilePatchTest, LeavesAFileChangedSinceItWasReadAsItIs) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace);
    const auto read = readAndRetitle();
    std::string saved(document);
    saved.replace(saved.find("Pets"), 4, inPlace ? "Fish" : "Birds");
    const auto save = [&] {
      if (inPlace) {
        const auto modified = std::filesystem::last_write_time(file);
        store(file, saved);
        std::filesystem::last_write_time(file, modified);
      } else {
        store(path("saved.yaml"), saved);
        std::filesystem::rename(path("saved.yaml"), file);
      }
    };
    // Saved while the new text is made.
    FilePatch patch(read.get(), *edits, file, {}, [&](std::string_view text, FileFormat format, const jv::JV& source,
                                          const jv::WrittenTree& written) {
      save();
      return jv::patchSourceText(text, format, source, written);
    });
    EXPECT_EQ(refusal(patch, saved), file.string() + " changed while it was being fixed");
  }
}

}  // namespace
}  // namespace zarvane::openapi
