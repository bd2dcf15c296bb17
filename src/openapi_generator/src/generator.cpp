/*
 * Drives one generation run: configuration first, then the document, then the plugins in the order
 * they were added, and last the commit of what they wrote. Two scope objects change the context
 * for the length of the run, one putting a staging layer over its file system and one giving it
 * lookups into the read document. Both undo their change on destruction, so an exception from any
 * phase leaves the context as it was, with nothing committed.
 */
#include "openapi_generator/src/generator.h"

#include <fmt/format.h>

#include <cstring>
#include <iostream>

#include "foundation/src/file_text.h"
#include "foundation/src/telemetry.h"
#include "jv/src/jv.h"
#include "jv/src/jv_doc.h"
#include "jv/src/jv_io.h"
#include "jv/src/kind_error.h"
#include "jv/src/placed_message.h"
#include "openapi/src/openapi_reader.h"
#include "openapi/src/schema_format.h"
#include "openapi_generator/src/config_error.h"
#include "openapi_generator/src/plugin.h"
#include "openapi_generator/src/staged_output.h"

namespace zarvane::openapi_generator {
namespace {

// With no value at fault the message carries an invalid position and an empty pointer, leaving
// only the file to name.
std::runtime_error configFileError(const std::string& path, const std::string& message, const jv::JV* value) {
  return std::runtime_error(configurationFileMessage(path, value ? value->pos : Pos::invalid(),
                                                     value ? value->pointer() : "", message));
}

// Installs the context's lookups over the read document while it lives, and removes them
// however the run ends, so that none outlives the document it points into.
class DocumentLookups {
 public:
  // The lambdas hold result by reference, so it must outlive this object. Where a node or member
  // has no pointer, the string lookups answer with an empty string.
  DocumentLookups(Context& context, const openapi::OpenAPIReadResult& result) : context_(context) {
    context.setTranslationKeyFunc([&result](const openapi::Node* node, const std::string& field) {
      return result.memberPointer(node, field).value_or("");
    });
    context.setNodeFindFunc([&result](const std::string& pointer) { return result.findNode(pointer); });
    context.setNodePointerFunc([&result](const openapi::Node* node) { return result.jsonPointer(node).value_or(""); });
    context.setNodePosFunc([&result](const openapi::Node* node, std::string_view member) {
      // The position is that of the member's value when the document holds it. For an empty member
      // name, or a member the document does not have, it falls back to the position of the node
      // itself.
      const std::optional<std::string> pointer = member.empty() ? std::nullopt
                                                                : result.jsonPointer(node, std::string(member));
      const jv::JV* value = pointer ? result.doc->findNode(*pointer) : nullptr;
      return value ? value->pos : result.nodePos(node);
    });
    context.setMemberOrderFunc([&result](const openapi::Node* node, std::string_view member) {
      std::vector<std::string> keys;
      for (std::string_view key : result.propOrder(node, std::string(member))) keys.emplace_back(key);
      return keys;
    });
  }
  ~DocumentLookups() {
    context_.translationKey = nullptr;
    context_.nodeFind = nullptr;
    context_.nodePointer = nullptr;
    context_.nodePos = nullptr;
    context_.memberOrder = nullptr;
  }
  DocumentLookups(const DocumentLookups&) = delete;
  DocumentLookups& operator=(const DocumentLookups&) = delete;

 private:
  Context& context_;
};

// Puts the run's staging in front of the context's file system and takes it away again
// however the run ends.
class StagingScope {
 public:
  // Takes the file system out of slot, wraps it and puts the wrapper back in its place, so that
  // code writing through the context needs no knowledge of staging. The slot owns the wrapper;
  // staged_ only points at it, and nothing else may replace the slot's content while this scope
  // lives.
  StagingScope(std::unique_ptr<FileSystem>& slot, std::vector<std::string> roots,
               const std::vector<StagedOutput::ReadFile>& readFiles, bool overwritesChangedFiles)
      : slot_(slot) {
    auto staged = std::make_unique<StagedOutput>(std::move(slot_), std::move(roots), readFiles);
    if (overwritesChangedFiles) staged->overwriteChangedFiles();
    staged_ = staged.get();
    slot_ = std::move(staged);
  }
  // The target is taken back out before the assignment destroys the wrapper that owned it. Without
  // a commit before this, the staged files are not committed at all.
  ~StagingScope() { slot_ = staged_->releaseTarget(); }
  StagingScope(const StagingScope&) = delete;
  StagingScope& operator=(const StagingScope&) = delete;

  void commit() { staged_->commit(); }
  const std::vector<StagedOutput::KeptFile>& keptFiles() const { return staged_->keptFiles(); }

 private:
  std::unique_ptr<FileSystem>& slot_;
  StagedOutput* staged_;
};

}  // namespace

Generator::Generator() = default;

// Plugins go one by one from the last added to the first, an order the vector's own destructor
// does not promise. They go here, before the Context base they are built on is destroyed.
Generator::~Generator() {
  while (!plugins.empty()) plugins.pop_back();
}

// The generator owns the plugin; the pointer returned is valid until the generator is destroyed.
Plugin* Generator::addPlugin(std::unique_ptr<Plugin> plugin) { return plugins.emplace_back(std::move(plugin)).get(); }

void Generator::run() {
  // Made first: what a killed run left at the outputs is settled even when this run then fails.
  std::vector<std::string> roots;
  for (const auto& plugin : plugins) roots.push_back(plugin->outputPath());
  // These are the files the run reads, each with the role it plays, handed to the staging so that
  // it knows which paths are not to be written over.
  std::vector<StagedOutput::ReadFile> readFiles{{inputPath(), "input"}};
  if (configPath()) readFiles.push_back({*configPath(), "configuration"});
  for (const TranslationFile& file : translationFiles()) readFiles.push_back({file.path, "translation"});
  StagingScope staging(fileSystem_, std::move(roots), readFiles, overwritesChangedFiles_);
  {
    const auto span = telemetry::getSpanScope("config");
    if (configPath()) {
      // The configuration document is freed at the end of this branch, before any plugin runs, so
      // a plugin must copy what it needs from the values handed to it.
      const std::unique_ptr<jv::JVDoc> config = jv::readFile(*configPath());
      // An empty file reads as no document at all.
      configure(config ? config->root() : nullptr);
    } else {
      // No configuration file is a different case from an empty one: here plugins are told to use
      // their defaults, while an empty file reaches them as a null configuration.
      for (const auto& plugin : plugins) plugin->setDefaultConfig();
    }
  }
  {
    const auto span = telemetry::getSpanScope("read");
    // Must come after the configuration, since the custom formats registered there are among the
    // formats the document is read with.
    read_ = openapi::checkedReadFromFile(inputPath(), &formats());
    setInputText(read_->sourceText ? read_->sourceText->text() : std::string_view());
  }
  // Declared after staging and referring to read_, a member, so the lookups are removed while the
  // document still exists.
  const DocumentLookups lookups(*this, *read_);
  const auto span = telemetry::getSpanScope("run");
  for (const auto& plugin : plugins) plugin->run(read_->api.get());
  // Reached only if no plugin threw. The kept files are asked for after it and reported on
  // standard error without failing the run.
  staging.commit();
  // Only Unremovable uses error, a system error number turned into text, and only Imported uses
  // importer.
  for (const auto& [path, reason, importer, error] : staging.keptFiles()) {
    switch (reason) {
      case StagedOutput::KeptFile::Reason::NotWritten:
        std::cerr << fmt::format("Kept {}: an earlier run wrote it and this one does not, but it was changed since\n",
                                 path);
        break;
      case StagedOutput::KeptFile::Reason::Unremovable:
        std::cerr << fmt::format(
            "Kept {}: an earlier run wrote it and this one does not, but it cannot be removed ({})\n", path,
            std::strerror(error));
        break;
      case StagedOutput::KeptFile::Reason::NothingNew:
        std::cerr << fmt::format("Kept {}: it was changed since an earlier run wrote it, and this run has nothing new "
                                 "for it\n",
                                 path);
        break;
      case StagedOutput::KeptFile::Reason::Imported:
        std::cerr << fmt::format("Kept {}: an earlier run wrote it and this one does not, but the kept {} imports it\n",
                                 path, importer);
        break;
    }
  }
}

void Generator::configure(const jv::JV* config) {
  try {
    // Formats are registered before any plugin sees the configuration. A null configuration
    // registers from null too.
    formats().fromJV(config ? config->find("/openapi/custom_formats") : nullptr);
    for (const auto& plugin : plugins) plugin->setConfig(config);
  } catch (const ConfigError& error) {
    // The handlers differ in how they find the value to point at: a ConfigError carries it, a
    // JVError has it looked up, and any other exception has none. All read configPath(), so it
    // must be set before configure is called.
    throw configFileError(*configPath(), error.what(), error.value);
  } catch (const jv::JVError& error) {
    throw configFileError(*configPath(), error.what(), jv::valueAtFault(error));
  } catch (const std::exception& error) {
    throw configFileError(*configPath(), error.what(), nullptr);
  }
}

}  // namespace zarvane::openapi_generator
