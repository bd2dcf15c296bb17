/*
 * Holds the info object of an API description, with contact and license as child nodes of their
 * own. Setters, adders and removers call touch() before changing a field, while the getters do
 * not. Info owns both children and hands out raw pointers, which last until the child is removed
 * or the Info is destroyed. An optional field set to an empty text is still present; absence is a
 * separate state.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "openapi/src/node.h"

namespace zarvane::openapi {

// A new Contact holds none of its fields, and each can be made absent again by its remover.
class Contact : public Node {
 public:
  explicit Contact(Node* parent);
  ~Contact() override;

  const std::optional<std::string>& name() const { return name_; }
  void setName(std::string text) { touch(); name_ = std::move(text); }
  void removeName() { touch(); name_.reset(); }
  const std::optional<std::string>& url() const { return url_; }
  void setUrl(std::string text) { touch(); url_ = std::move(text); }
  void removeUrl() { touch(); url_.reset(); }
  const std::optional<std::string>& email() const { return email_; }
  void setEmail(std::string text) { touch(); email_ = std::move(text); }
  void removeEmail() { touch(); email_.reset(); }

 private:
  std::optional<std::string> name_;
  std::optional<std::string> url_;
  std::optional<std::string> email_;
};

// The name is a plain string, so a new License reads as having an empty name, not a missing one.
class License : public Node {
 public:
  explicit License(Node* parent);
  ~License() override;

  const std::string& name() const { return name_; }
  void setName(std::string text) { touch(); name_ = std::move(text); }
  const std::optional<std::string>& identifier() const { return identifier_; }
  // Leaves url_ as it is: the two are stored independently, and setting one never clears the
  // other.
  void setIdentifier(std::string text) { touch(); identifier_ = std::move(text); }
  const std::optional<std::string>& url() const { return url_; }
  void setUrl(std::string text) { touch(); url_ = std::move(text); }

 private:
  std::string name_;
  std::optional<std::string> identifier_;
  std::optional<std::string> url_;
};

// The document's "info" object.
class Info : public Node {
 public:
  explicit Info(Node* parent);
  ~Info() override;

  const std::string& title() const { return title_; }
  void setTitle(std::string text) { touch(); title_ = std::move(text); }
  const std::optional<std::string>& summary() const { return summary_; }
  void setSummary(std::string text) { touch(); summary_ = std::move(text); }
  void removeSummary() { touch(); summary_.reset(); }
  const std::optional<std::string>& description() const { return description_; }
  void setDescription(std::string text) { touch(); description_ = std::move(text); }
  void removeDescription() { touch(); description_.reset(); }
  const std::optional<std::string>& termsOfService() const { return termsOfService_; }
  void setTermsOfService(std::string text) { touch(); termsOfService_ = std::move(text); }
  void removeTermsOfService() { touch(); termsOfService_.reset(); }
  const std::string& version() const { return version_; }
  void setVersion(std::string text) { touch(); version_ = std::move(text); }

  // Null until addContact() has made one, and again after removeContact(). Getting the pointer
  // calls no touch() on the Info; the Contact's own setters call it on the Contact.
  Contact* contact() { return contact_.get(); }
  const Contact* contact() const { return contact_.get(); }
  // std::logic_error "Contact already exists" when there is one.
  Contact* addContact();
  // Destroys the Contact, so pointers obtained earlier dangle. With none present only touch() has
  // an effect. Afterwards addContact() succeeds again.
  void removeContact() { touch(); contact_.reset(); }
  License* license() { return license_.get(); }
  const License* license() const { return license_.get(); }
  // std::logic_error "License already exists" when there is one.
  License* addLicense();
  void removeLicense() { touch(); license_.reset(); }

 private:
  // A new Info reads as "New API", version "0.1.0", until the setters replace these.
  std::string title_ = "New API";
  std::optional<std::string> summary_;
  std::optional<std::string> description_;
  std::optional<std::string> termsOfService_;
  std::unique_ptr<Contact> contact_;
  std::unique_ptr<License> license_;
  std::string version_ = "0.1.0";
};

}  // namespace zarvane::openapi
