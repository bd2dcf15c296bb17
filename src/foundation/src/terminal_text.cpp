#include "foundation/src/terminal_text.h"

#include <cstring>

#include "foundation/src/literals.h"
#include "foundation/src/utf8.h"

namespace zarvane::terminal {
namespace {

// Reports reach the buffer in pieces of up to 64 KiB: each goes on in one write.
constexpr std::size_t pendingSize = 64 * 1024;

}  // namespace

TerminalTextBuffer::TerminalTextBuffer(std::streambuf* target) : target_(target), pending_(pendingSize) {
  setp(pending_.data(), pending_.data() + pending_.size());
}

TerminalTextBuffer::~TerminalTextBuffer() { passOn(true); }

bool TerminalTextBuffer::passOn(bool whole) {
  const std::string_view text(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  const std::size_t held = whole ? 0 : unfinishedControlBytes(text);
  const std::string_view ready = text.substr(0, text.size() - held);
  // Most text holds no control: it goes on without a copy.
  const std::size_t control = firstTerminalControl(ready);
  bool written = put(ready.substr(0, control));
  if (control != std::string_view::npos) {
    escaped_.clear();
    appendTerminalLines(escaped_, ready.substr(control));
    written = put(escaped_) && written;
  }
  std::memmove(pending_.data(), text.data() + text.size() - held, held);
  setp(pending_.data(), pending_.data() + pending_.size());
  pbump(static_cast<int>(held));
  return written;
}

bool TerminalTextBuffer::put(std::string_view text) {
  return target_->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
         static_cast<std::streamsize>(text.size());
}

TerminalTextBuffer::int_type TerminalTextBuffer::overflow(int_type character) {
  if (!passOn(false)) return traits_type::eof();
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  *pptr() = traits_type::to_char_type(character);
  pbump(1);
  return character;
}

int TerminalTextBuffer::sync() {
  // A piece cut inside a control is completed by the next write or the end of the run.
  const bool written = passOn(false);
  return written && target_->pubsync() == 0 ? 0 : -1;
}

void TerminalTextBuffer::writeVerbatim(std::string_view text) {
  passOn(true);
  put(text);
}

TerminalTextScope::TerminalTextScope(std::ostream& stream)
    : stream_(stream), original_(stream.rdbuf()), buffer_(original_) {
  stream_.rdbuf(&buffer_);
}

TerminalTextScope::~TerminalTextScope() {
  stream_.flush();
  stream_.rdbuf(original_);
}

void writeVerbatim(std::ostream& out, std::string_view text) {
  if (auto* buffer = dynamic_cast<TerminalTextBuffer*>(out.rdbuf())) {
    buffer->writeVerbatim(text);
  } else {
    out << text;
  }
}

}  // namespace zarvane::terminal
