// A list that holds its first N items inside itself and moves to the heap
// only when it grows beyond them: for lists that are short as a rule and
// made often, as the occurrences the description formatter finds in a line,
// so that the common case allocates nothing. Its items are plain values,
// copied as bytes.
#ifndef TABULON_BASE_SMALL_VECTOR_H_
#define TABULON_BASE_SMALL_VECTOR_H_

#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <vector>

namespace tabulon {

template <typename T, std::size_t N>
class SmallVector {
  static_assert(N > 0, "a SmallVector holds at least one item inside itself");
  static_assert(std::is_trivially_copyable_v<T>, "the items of a SmallVector are plain values");

 public:
  // Adds item after the others. Beyond N items, all of them move to the heap
  // (std::bad_alloc when it has no room).
  void Add(const T& item) {
    if (size_ < N) {
      inline_[size_] = item;
    } else {
      if (size_ == N) heap_.assign(inline_.begin(), inline_.end());
      heap_.push_back(item);
    }
    ++size_;
  }
  // Removes every item. The heap's room, if any, is kept for the next ones.
  void Clear() {
    size_ = 0;
    heap_.clear();
  }

  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  // The items in the order they were added, to read or to reorder in place.
  // Valid until the next Add or Clear, or until the SmallVector moves.
  std::span<T> Items() {
    return size_ <= N ? std::span<T>(inline_).first(size_) : std::span<T>(heap_);
  }
  std::span<const T> Items() const {
    return size_ <= N ? std::span<const T>(inline_).first(size_) : std::span<const T>(heap_);
  }

 private:
  std::array<T, N> inline_;  // the items while there are at most N
  std::vector<T> heap_;      // all the items once there are more
  std::size_t size_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_BASE_SMALL_VECTOR_H_
