/*
 * Creates the info node and, on request, its contact and license, each owned by the Info and held
 * at most once at a time.
 */
#include "openapi/src/info.h"

#include <stdexcept>

namespace zarvane::openapi {

Contact::Contact(Node* parent) : Node(parent, NodeType::Contact) {}

Contact::~Contact() = default;

License::License(Node* parent) : Node(parent, NodeType::License) {}

License::~License() = default;

Info::Info(Node* parent) : Node(parent, NodeType::Info) {}

Info::~Info() = default;

Contact* Info::addContact() {
  // Runs before the check, so touch() is called even when the add then throws.
  touch();
  if (contact_) {
    throw std::logic_error("Contact already exists");
  }
  contact_ = std::make_unique<Contact>(this);
  return contact_.get();
}

License* Info::addLicense() {
  touch();
  if (license_) {
    throw std::logic_error("License already exists");
  }
  license_ = std::make_unique<License>(this);
  return license_.get();
}

}  // namespace zarvane::openapi
