#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarvane::jv {

class JV;
class KeyOrder;
class SortedProperties;

// The members of an object. They are iterated and found in ascending byte order of their
// keys (unsigned byte comparison, a prefix first) and kept in the order they were added,
// which for an object read from text is its source order: that order is the record the
// writers follow, so it costs no copy of any key and dies with its object. An explicit
// record (JVDoc::addProp) takes its place once set.
// Members change only through JV's operations, which keep every child's parent link.
class JVObject {
 public:
  // A key and its value. The key is the stored copy of its text (sharedKey), not a string
  // of each member's own: a member is then two pointers wide and a repeated key costs
  // nothing more. Being a reference, the key cannot be assigned: members are moved into
  // place as new ones.
  struct Member {
    Member(std::string_view key, std::unique_ptr<JV>&& value);

    const std::string& first;
    std::unique_ptr<JV> second;
  };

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
    // The member's place in the order the members were added.
    std::size_t addedIndex() const { return *index_; }

   private:
    friend class JVObject;
    const_iterator(const std::uint32_t* index, const Member* members) : index_(index), members_(members) {}

    const std::uint32_t* index_ = nullptr;
    const Member* members_ = nullptr;
  };

  JVObject() = default;
  JVObject(JVObject&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
  JVObject& operator=(JVObject&& other) noexcept;
  ~JVObject() { release(); }

  const_iterator begin() const { return data_ ? const_iterator(data_->byKey(), data_->members()) : const_iterator(); }
  const_iterator end() const {
    return data_ ? const_iterator(data_->byKey() + data_->size, data_->members()) : const_iterator();
  }
  std::size_t size() const { return data_ ? data_->size : 0; }
  bool empty() const { return size() == 0; }
  const_iterator find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != end(); }

  // The recorded key order (repeats possible), valid while the object is unchanged.
  KeyOrder recordedOrder() const;
  // Whether the members, as added, are already in the order a writer prints them: the
  // record first, then the rest in byte order.
  bool inPrintOrder() const;
  // The members in the order they were added (for an object read from text, its source
  // order): a pass that needs no key order reads them one after the other.
  std::span<const Member> membersAsAdded() const {
    return data_ ? std::span<const Member>(data_->members(), data_->size) : std::span<const Member>();
  }
  // Asks for the block of members to be brought near ahead of its use.
  void prefetch() const { __builtin_prefetch(data_); }
  // Asks for the whole value of the member at an index of membersAsAdded to be brought near,
  // where it can be told without visiting it: a tree read from text is made in reading
  // order, so a member's value mostly lies between its node and the next member's node,
  // the last one's before its object's block, made once all members were read. A stretch
  // that does not look like that, or is long, is asked for only as far as its start.
  void prefetchMember(std::size_t addedIndex) const;

 private:
  friend class JV;
  friend class JVDoc;
  friend SortedProperties sourceOrderFactory(const JV& node);

  // The header of the one heap block an object with members (or a record) holds: room for
  // capacity members follows it, then room for as many indexes into them, in key byte order.
  // One block rather than three keeps a key lookup within one stretch of memory and makes
  // building and freeing large trees cheaper.
  struct Data {
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    // The record: the first recordedCount members' keys, unless explicitOrder is set.
    std::uint32_t recordedCount = 0;
    // Whether the members after the recorded ones are in key byte order, kept up as members
    // are added so that printing need not compare keys to know.
    bool restInByteOrder = true;
    std::unique_ptr<std::vector<std::string>> explicitOrder;  // rare: kept out of line

    static constexpr std::size_t membersOffset() {
      return (sizeof(Data) + alignof(Member) - 1) / alignof(Member) * alignof(Member);
    }
    // The size of the block with room for capacity members.
    static constexpr std::size_t bytesFor(std::size_t capacity) {
      return membersOffset() + capacity * (sizeof(Member) + sizeof(std::uint32_t));
    }
    Member* members() { return reinterpret_cast<Member*>(reinterpret_cast<char*>(this) + membersOffset()); }
    std::uint32_t* byKey() { return reinterpret_cast<std::uint32_t*>(members() + capacity); }
  };

  // The members in the order they were added, and their indexes in key byte order.
  std::span<Member> members() const { return data_ ? std::span(data_->members(), data_->size) : std::span<Member>(); }
  std::span<std::uint32_t> byKey() const {
    return data_ ? std::span(data_->byKey(), data_->size) : std::span<std::uint32_t>();
  }
  Data& data();
  // Makes room for capacity members, moving the members to a new block if need be; a failed
  // allocation leaves the object as it was.
  void reserve(std::size_t capacity);
  // Destroys the members and frees the block.
  void release() noexcept;
  // Destroys the members, keeping the room and an explicit record.
  void clearMembers() noexcept;
  // The place of a key in byKey: where it is, or where it would go.
  std::size_t lowerBound(std::string_view key) const;
  // The member's value slot, replaced when the key is there, else added.
  std::unique_ptr<JV>& store(std::string_view key, std::unique_ptr<JV> node);
  bool remove(std::string_view key);
  // Adds a member whose key follows every held key in byte order, as the members of
  // another object come when copied, into room reserved before: unlike store, no search.
  std::unique_ptr<JV>& appendInKeyOrder(std::string_view key, std::unique_ptr<JV> node);
  // Takes the members a reader collected, from first to the end of read (which shrinks),
  // into this empty object in source order; the members read become the record. A key
  // read twice takes nothing: the index in read of its first repeat is given back.
  std::optional<std::size_t> takeRead(std::vector<Member>& read, std::size_t first);
  // Turns the record kept by member order into an explicit list, before that order changes.
  void keepRecordExplicit();
  // Sets the number of members whose keys are the record, finding out whether the others
  // are in byte order.
  void setRecordedCount(std::size_t count);
  // Makes keys the record of an object that has none by moving their members to the front
  // in that order, the others after them in byte order, so that the record costs no copy
  // and printing needs no sorting. Refused (false, nothing changed) when a key is missing
  // or repeated: such a record must be kept as a list.
  bool recordByMemberOrder(const KeyOrder& keys);
  void clearRecord();

  // Made on the first member, so that empty objects stay small.
  Data* data_ = nullptr;
};

// A recorded key order seen in place: the names of a list or the keys of an object's first
// members, valid while that list or object is unchanged. Nothing is copied to hand it on.
class KeyOrder {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return (*order_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    friend class KeyOrder;
    const_iterator(const KeyOrder* order, std::size_t index) : order_(order), index_(index) {}

    const KeyOrder* order_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;

  // No names.
  KeyOrder() = default;
  explicit KeyOrder(const std::vector<std::string>& names) : names_(&names), size_(names.size()) {}

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view operator[](std::size_t index) const {
    return names_ != nullptr ? std::string_view((*names_)[index]) : std::string_view(members_[index].first);
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  friend bool operator==(const KeyOrder& order, const std::vector<std::string>& names);

 private:
  friend class JVObject;
  KeyOrder(const JVObject::Member* members, std::size_t count) : members_(members), size_(count) {}

  const std::vector<std::string>* names_ = nullptr;
  const JVObject::Member* members_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace zarvane::jv
