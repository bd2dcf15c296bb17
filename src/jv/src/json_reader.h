#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "jv/src/json_lexer.h"
#include "jv/src/json_reader_error.h"
#include "jv/src/jv_object.h"
#include "jv/src/pos.h"

namespace zarvane::jv {

class JV;
class JVDoc;

// Receives the values, keys and container bounds of a JSON text in order, each with the
// position of its first byte (a container end: its bracket). Returning false stops the read.
class Handler {
 public:
  virtual ~Handler() = default;
  virtual bool handleString(std::string_view text, const Pos& pos) = 0;
  // The number's text exactly as written.
  virtual bool handleNumber(std::string_view text, const Pos& pos) = 0;
  virtual bool handleStartMap(const Pos& pos) = 0;
  virtual bool handleMapKey(std::string_view key, const Pos& pos) = 0;
  virtual bool handleEndMap(const Pos& pos) = 0;
  virtual bool handleStartArray(const Pos& pos) = 0;
  virtual bool handleEndArray(const Pos& pos) = 0;
  virtual bool handleBoolean(bool value, const Pos& pos) = 0;
  virtual bool handleNull(const Pos& pos) = 0;
};

// Standard JSON only: one value, no comments, no trailing commas, valid UTF-8, at most
// maxNestingDepth nested containers.
class JSONReader {
 public:
  enum class ParserState : std::int32_t {
    Start = 0,
    ParseComplete = 1,
    MapStart = 4,
    MapSeparator = 5,
    MapNeedsValue = 6,
    MapGotValue = 7,
    MapNeedsKey = 8,
    ArrayStart = 9,
    ArrayGotValue = 10,
    ArrayNeedsValue = 11,
  };

  explicit JSONReader(Handler& handler) : handler_(handler) {}

  // Told now and then how many bytes from the start of the text the reader is done with,
  // so that a caller holding a large text can let their memory go while reading goes on.
  using Progress = std::function<void(std::size_t passed)>;
  // The least number of bytes between two reports: often enough to keep little of a large
  // text, seldom enough to cost nothing.
  static constexpr std::size_t progressStep = std::size_t{1} << 18;

  // Reads the whole text; JSONReaderError "JSON parse error at line L, column C: ..."
  // on any fault, or when the handler stops.
  void read(std::string_view text, const Progress& progress = {});

 private:
  // Handles a token where a value may stand; false when it is none.
  bool readValue(Lexer& lexer, Lexer::Token token);
  std::string_view decoded(Lexer& lexer, Lexer::Token token);
  [[noreturn]] void fail(const Lexer& lexer, Lexer::Token token, const char* reason) const;
  [[noreturn]] void failHandler(const Lexer& lexer) const;

  Handler& handler_;
  std::vector<ParserState> states_;
  std::string decodeBuffer_;
};

// Builds a document from what the reader hands over; the root is set last. A key repeated
// in an object raises JSONReaderError at the repeat.
class DefaultHandler : public Handler {
 public:
  DefaultHandler();
  ~DefaultHandler() override;

  bool handleString(std::string_view text, const Pos& pos) override;
  bool handleNumber(std::string_view text, const Pos& pos) override;
  bool handleStartMap(const Pos& pos) override;
  bool handleMapKey(std::string_view key, const Pos& pos) override;
  bool handleEndMap(const Pos& pos) override;
  bool handleStartArray(const Pos& pos) override;
  bool handleEndArray(const Pos& pos) override;
  bool handleBoolean(bool value, const Pos& pos) override;
  bool handleNull(const Pos& pos) override;

  // Hands the document over.
  std::unique_ptr<JVDoc> document();

 private:
  struct StackElem;
  bool push(std::unique_ptr<JV> node, const Pos& pos);
  bool pop();
  bool addValue(std::unique_ptr<JV> node, const Pos& pos);

  std::vector<StackElem> stack_;
  // The children of the open containers, innermost last, handed over when each ends so
  // that every array and object is made at its exact size.
  std::vector<std::unique_ptr<JV>> openElements_;
  std::vector<JVObject::Member> openMembers_;
  std::vector<Pos> openKeyPositions_;  // of openMembers_, for the error on a repeated key
  std::unique_ptr<JVDoc> document_;
};

// Reads a JSON text (the whole stream) into a document.
std::unique_ptr<JVDoc> readJsonText(std::string_view text, const JSONReader::Progress& progress = {});
std::unique_ptr<JVDoc> readJsonStream(std::istream& in);

}  // namespace zarvane::jv
