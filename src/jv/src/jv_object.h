#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvane::jv {

class JV;
class SortedProperties;

// The members of an object. They are iterated and found in ascending byte order of their
// keys (unsigned byte comparison, a prefix first) and kept in the order they were added,
// which for an object read from text is its source order: that order is the record the
// writers follow, so it costs no copy of any key and dies with its object. An explicit
// record (JVDoc::addProp) takes its place once set.
// Members change only through JV's operations, which keep every child's parent link.
class JVObject {
 public:
  using Member = std::pair<std::string, std::unique_ptr<JV>>;

  // Members in key byte order.
  class const_iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Member;
    using difference_type = std::ptrdiff_t;
    using pointer = const Member*;
    using reference = const Member&;

    const_iterator() = default;
    reference operator*() const { return members_[*index_]; }
    pointer operator->() const { return &members_[*index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    const_iterator& operator--() {
      --index_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    friend class JVObject;
    const_iterator(const std::uint32_t* index, const Member* members) : index_(index), members_(members) {}

    const std::uint32_t* index_ = nullptr;
    const Member* members_ = nullptr;
  };

  JVObject() = default;
  JVObject(JVObject&&) noexcept = default;
  JVObject& operator=(JVObject&&) noexcept;
  ~JVObject();

  const_iterator begin() const;
  const_iterator end() const;
  std::size_t size() const { return data_ ? data_->members.size() : 0; }
  bool empty() const { return size() == 0; }
  const_iterator find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != end(); }

  // The recorded key order (repeats possible), as views valid while the object is unchanged.
  std::vector<std::string_view> recordedOrder() const;

 private:
  friend class JV;
  friend class JVDoc;
  friend SortedProperties sourceOrderFactory(const JV& node);

  struct Data {
    std::vector<Member> members;       // in the order they were added
    std::vector<std::uint32_t> byKey;  // indexes into members, in key byte order
    // The record: the first recordedCount members' keys, unless explicitOrder is set.
    std::uint32_t recordedCount = 0;
    std::unique_ptr<std::vector<std::string>> explicitOrder;  // rare: kept out of line
  };

  Data& data();
  // The place of a key in byKey: where it is, or where it would go; data_ must exist.
  std::vector<std::uint32_t>::iterator lowerBound(std::string_view key);
  // The member's value slot, replaced when the key is there, else added.
  std::unique_ptr<JV>& store(std::string_view key, std::unique_ptr<JV> node);
  bool remove(std::string_view key);
  // Takes the members a reader collected, from first to the end of read (which shrinks),
  // in source order: a repeated key keeps its first place and its last value. The
  // members read become the record.
  void takeRead(std::vector<Member>& read, std::size_t first);
  // Turns the record kept by member order into an explicit list, before that order changes.
  void keepRecordExplicit();
  void clearRecord();

  // Made on the first member, so that empty objects stay small.
  std::unique_ptr<Data> data_;
};

}  // namespace zarvane::jv
