#pragma once
#include <stdexcept>
#include <string>

namespace zarvane::jv {
class JVPointer;
}

namespace zarvane::jv::schema {

class SchemaContext;

// A schema id or reference that is not a URL reference.
class InvalidUrlError : public std::runtime_error {
 public:
  explicit InvalidUrlError(const std::string& url);
};

// Every id and reference goes through the same canonical form, at registration and at
// lookup, so that equal URLs are equal keys: scheme and host in lower case, default port
// dropped, percent-encoding normalised (one encoding of what may not stand raw), an empty
// fragment removed, an empty http(s) path written "/".

// The base of schemas that carry no id of their own.
const std::string& defaultBaseUrl();

// The reference resolved against an absolute base, in canonical form.
std::string resolveUrl(const std::string& reference, const std::string& base);

// A "$ref" resolved against the base that applies to it. Where the object's own id does not
// apply to its "$ref" (drafts 4 to 7, `siblingIdIgnored`), a fragment-only reference still
// points into that object and any other reference is resolved as if written outside it.
std::string resolveReference(const std::string& reference, const SchemaContext& context, bool siblingIdIgnored);

// The key of the schema at `path` below `base`: a JSON Pointer fragment replaces the
// base's own pointer fragment; a base with a plain-name fragment is kept as it is.
std::string combineUrl(const std::string& base, const JVPointer& path);
// The key of a named anchor below `base`: the base with that fragment.
std::string combineUrl(const std::string& base, const std::string& fragment);

}  // namespace zarvane::jv::schema
