/*
 * Gives a set of targets their plugin class from a single template that takes the line to announce
 * as a template argument. Each target's namespace declares its own alias called Plugin, and
 * different lines make these distinct types. A run prints the line through announce and then hands
 * the document to the base class.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "openapi_generator/src/plugin.h"

namespace zarvane::openapi_generator {

// Writes the line and a newline to standard output and flushes it.
void announce(std::string_view line);

// A text usable as a template argument.
template <std::size_t Size>
struct FixedText {
  // Not explicit, so that a string literal can be written directly as the template argument. Size
  // counts the terminating null: "abc" gives 4.
  constexpr FixedText(const char (&text)[Size]) { std::copy_n(text, Size, chars); }
  // Leaves out the terminating null, so "abc" is viewed as 3 characters.
  constexpr std::string_view view() const { return {chars, Size - 1}; }
  // Has to stay public: a class type used as a template parameter may have no private members.
  char chars[Size];
};

// A target without an implementation: it announces itself and runs the phases with no
// parts, so it writes nothing.
template <FixedText Line>
class AnnouncingPlugin final : public Plugin {
 public:
  using Plugin::Plugin;
  void run(const openapi::OpenAPI* document) override {
    // Announced before the phases start, so the line is out even if the base run throws.
    announce(Line.view());
    Plugin::run(document);
  }
};

// clang-format off
namespace client_cpp { using Plugin = AnnouncingPlugin<"Running ClientCPPPlugin">; }
namespace client_elixir { using Plugin = AnnouncingPlugin<"Running ClientElixirPlugin">; }
namespace client_kotlin { using Plugin = AnnouncingPlugin<"Running ClientKotlinPlugin">; }
namespace client_python { using Plugin = AnnouncingPlugin<"Running ClientPythonPlugin">; }
namespace client_rust { using Plugin = AnnouncingPlugin<"Running ClientRustPlugin">; }
namespace client_swift { using Plugin = AnnouncingPlugin<"Running ClientSwiftPlugin">; }
namespace doc_markdown { using Plugin = AnnouncingPlugin<"Running DocMarkdownPlugin">; }
namespace mock_miragejs { using Plugin = AnnouncingPlugin<"Running MockMirageJS plugin">; }
namespace mock_msw { using Plugin = AnnouncingPlugin<"Running MockMSW plugin">; }
namespace server_cpp { using Plugin = AnnouncingPlugin<"Running ServerCPPPlugin">; }
namespace server_csharp { using Plugin = AnnouncingPlugin<"Running ServerCSharpPlugin">; }
namespace server_elixir { using Plugin = AnnouncingPlugin<"Running ServerElixirPlugin">; }
namespace server_fastapi { using Plugin = AnnouncingPlugin<"Running ServerFastAPIPlugin">; }
namespace server_fastify { using Plugin = AnnouncingPlugin<"Running ServerFastifyPlugin">; }
namespace server_go { using Plugin = AnnouncingPlugin<"Running ServerGoPlugin">; }
namespace server_php { using Plugin = AnnouncingPlugin<"Running ServerPHPPlugin">; }
namespace server_rails { using Plugin = AnnouncingPlugin<"Running ServerRailsPlugin">; }
namespace server_rust { using Plugin = AnnouncingPlugin<"Running ServerRustPlugin">; }
// clang-format on

}  // namespace zarvane::openapi_generator
