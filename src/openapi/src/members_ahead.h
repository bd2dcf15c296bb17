#pragma once

#include "jv/src/jv.h"

namespace zarvane::openapi {

// An object's members in key byte order, as the object iterates them, with the value of the
// member after the current one asked for ahead: a map's entries (paths, responses,
// properties) are each read in turn, and reading one would otherwise wait on memory at
// nearly every node of it.
class MembersAhead {
 public:
  using Base = jv::JVObject::const_iterator;

  class const_iterator {
   public:
    // Asks for the current member's value and the next one's.
    const_iterator(const jv::JVObject* object, Base current) : object_(object), current_(current), ahead_(current) {
      advanceAhead();
      advanceAhead();
    }
    const jv::JVObject::Member& operator*() const { return *current_; }
    const jv::JVObject::Member* operator->() const { return &*current_; }
    const_iterator& operator++() {
      ++current_;
      advanceAhead();
      return *this;
    }
    bool operator==(const const_iterator& other) const { return current_ == other.current_; }

   private:
    void advanceAhead() {
      if (ahead_ != object_->end()) {
        object_->prefetchMember(ahead_.addedIndex());
        ++ahead_;
      }
    }

    const jv::JVObject* object_;
    Base current_;
    Base ahead_;
  };

  explicit MembersAhead(const jv::JVObject& object) : object_(&object) {}
  const_iterator begin() const { return {object_, object_->begin()}; }
  const_iterator end() const { return {object_, object_->end()}; }

 private:
  const jv::JVObject* object_;
};

}  // namespace zarvane::openapi
