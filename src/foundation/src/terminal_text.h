#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace zarvane::terminal {

// A stream buffer that passes what is written on to another one with every control
// character a terminal would act on written as a visible escape (appendTerminalLines: line
// feeds stay), so that no text printed, whether it came from a document, a configuration, a
// file name or the command line, can set the terminal's title, clear it, recolour or reorder
// what it shows. JSON holds the escapes as the same characters; only the colours of
// TermColorSetter, written through writeVerbatim, pass as they are.
class TerminalTextBuffer : public std::streambuf {
 public:
  explicit TerminalTextBuffer(std::streambuf* target);
  ~TerminalTextBuffer() override;
  TerminalTextBuffer(const TerminalTextBuffer&) = delete;
  TerminalTextBuffer& operator=(const TerminalTextBuffer&) = delete;

  // Writes the text unchanged after what was written before.
  void writeVerbatim(std::string_view text);

 protected:
  int_type overflow(int_type character) override;
  int sync() override;

 private:
  // Passes the text written so far on, but for the bytes that may begin a control the next
  // write completes, unless whole.
  bool passOn(bool whole);
  bool put(std::string_view text);

  std::streambuf* target_;
  std::vector<char> pending_;
  std::string escaped_;
};

// Puts a TerminalTextBuffer between a stream and its buffer for as long as it lives.
class TerminalTextScope {
 public:
  explicit TerminalTextScope(std::ostream& stream);
  ~TerminalTextScope();
  TerminalTextScope(const TerminalTextScope&) = delete;
  TerminalTextScope& operator=(const TerminalTextScope&) = delete;

 private:
  std::ostream& stream_;
  std::streambuf* original_;
  TerminalTextBuffer buffer_;
};

// Writes text unchanged on a stream whose buffer escapes controls, as on any other.
void writeVerbatim(std::ostream& out, std::string_view text);

}  // namespace zarvane::terminal
