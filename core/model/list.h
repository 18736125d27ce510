#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ondaro {

// Records that are small and read in long scans (the lines of a thread) live in place
// in their chunk; all others behind shared pointers, so that a change copies pointers
// rather than records. A record type opts in by specialising this to true.
template <class T>
inline constexpr bool kStoredInPlace = false;

// An immutable list of records that changes by making a new list. The records live
// in fixed-size chunks, so a change copies one chunk and the table of chunk pointers
// and shares everything else with the list it came from. Replacing or appending one
// record among ten thousand touches a few hundred pointers. The last chunk, the tail,
// is held apart from the table until it is full: a record appended copies the tail
// alone, and the table once every kChunk records.
template <class T, bool InPlace = kStoredInPlace<T>>
class List {
  static constexpr std::size_t kChunk = 64;
  using Item = std::conditional_t<InPlace, T, std::shared_ptr<const T>>;
  using Chunk = std::vector<Item>;
  using Chunks = std::vector<std::shared_ptr<const Chunk>>;

  static Item stored(T value) {
    if constexpr (InPlace) {
      return value;
    } else {
      return std::make_shared<const T>(std::move(value));
    }
  }
  static const T& record(const Item& item) {
    if constexpr (InPlace) {
      return item;
    } else {
      return *item;
    }
  }

 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const List* list, std::size_t index) : list_(list), index_(index) {}
    reference operator*() const { return (*list_)[index_]; }
    pointer operator->() const { return &(*list_)[index_]; }
    reference operator[](difference_type n) const { return (*list_)[index_ + n]; }
    const_iterator& operator++() { ++index_; return *this; }
    const_iterator operator++(int) { auto copy = *this; ++index_; return copy; }
    const_iterator& operator--() { --index_; return *this; }
    const_iterator operator--(int) { auto copy = *this; --index_; return copy; }
    const_iterator& operator+=(difference_type n) { index_ += n; return *this; }
    const_iterator& operator-=(difference_type n) { index_ -= n; return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.index_ == b.index_; }
    friend auto operator<=>(const_iterator a, const_iterator b) { return a.index_ <=> b.index_; }

   private:
    const List* list_ = nullptr;
    std::size_t index_ = 0;
  };

  List() : chunks_(emptyChunks()), tail_(emptyChunk()) {}
  List(std::initializer_list<T> values) : List(std::vector<T>(values)) {}
  explicit List(std::vector<T> values) : List() {
    std::vector<Item> items;
    items.reserve(values.size());
    for (auto& value : values) items.push_back(stored(std::move(value)));
    *this = fromItems(std::move(items));
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return record(slot(i)); }
  const T& front() const { return (*this)[0]; }
  const T& back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size_); }

  // Where the record lives, to tell whether two lists share the very same record.
  const T* item(std::size_t i) const { return &(*this)[i]; }
  bool sameAs(const List& other) const { return chunks_ == other.chunks_ && tail_ == other.tail_; }

  // Visits every chunk as (chunk, index of its first record, its record count). Chunks
  // never change, so whatever was worked out over one chunk's records holds for as long
  // as a list shares that chunk; holding the pointer keeps its address from being reused.
  template <class Visit>
  void forEachChunk(Visit&& visit) const {
    std::size_t first = 0;
    for (const auto& chunk : *chunks_) {
      visit(std::shared_ptr<const void>(chunk), first, chunk->size());
      first += chunk->size();
    }
    if (!tail_->empty()) visit(std::shared_ptr<const void>(tail_), first, tail_->size());
  }

  List pushedBack(T value) const {
    Item item = stored(std::move(value));
    if (tail_->size() < kChunk) {
      auto tail = std::make_shared<Chunk>();
      tail->reserve(tail_->size() + 1);
      tail->insert(tail->end(), tail_->begin(), tail_->end());
      tail->push_back(std::move(item));
      return List(chunks_, std::move(tail), size_ + 1, front_);
    }
    // The full tail joins the table, and the record starts the next one.
    auto chunks = std::make_shared<Chunks>();
    chunks->reserve(chunks_->size() + 1);
    chunks->insert(chunks->end(), chunks_->begin(), chunks_->end());
    chunks->push_back(tail_);
    return List(std::move(chunks), std::make_shared<const Chunk>(Chunk{std::move(item)}), size_ + 1, front_);
  }

  List pushedFront(T value) const {
    if (chunks_->empty() && tail_->empty()) return pushedBack(std::move(value));
    Item item = stored(std::move(value));
    auto chunks = std::make_shared<Chunks>();
    chunks->reserve(chunks_->size() + 1);
    if (front_ == 0) {
      // A chunk of its own, with the places before it empty.
      chunks->push_back(std::make_shared<const Chunk>(Chunk{std::move(item)}));
      chunks->insert(chunks->end(), chunks_->begin(), chunks_->end());
      return List(std::move(chunks), tail_, size_ + 1, kChunk - 1);
    }
    auto first = std::make_shared<Chunk>();
    first->reserve((*chunks_)[0]->size() + 1);
    first->push_back(std::move(item));
    first->insert(first->end(), (*chunks_)[0]->begin(), (*chunks_)[0]->end());
    chunks->push_back(std::move(first));
    chunks->insert(chunks->end(), chunks_->begin() + 1, chunks_->end());
    return List(std::move(chunks), tail_, size_ + 1, front_ - 1);
  }

  List replacedAt(std::size_t i, T value) const {
    if (i >= inTable_) {
      auto tail = std::make_shared<Chunk>(*tail_);
      (*tail)[i - inTable_] = stored(std::move(value));
      return List(chunks_, std::move(tail), size_, front_);
    }
    auto chunks = std::make_shared<Chunks>(*chunks_);
    const std::size_t p = i + front_;
    const std::size_t c = p / kChunk;
    auto chunk = std::make_shared<Chunk>(*(*chunks)[c]);
    (*chunk)[c == 0 ? i : p % kChunk] = stored(std::move(value));
    (*chunks)[c] = std::move(chunk);
    return List(std::move(chunks), tail_, size_, front_);
  }

  // Every record that `matches` holds for, edited in a copy by `edit` (given a T&), in
  // one pass: chunks with no such record are shared, and so is the whole list when there
  // is none. Editing many records one at a time would copy the chunk table for each.
  template <class Matches, class Edit>
  List editedWhere(Matches&& matches, Edit&& edit) const {
    const auto edited = [&](const Chunk& chunk) {
      std::shared_ptr<Chunk> copy;
      for (std::size_t k = 0; k < chunk.size(); ++k) {
        if (!matches(record(chunk[k]))) continue;
        if (!copy) copy = std::make_shared<Chunk>(chunk);
        if constexpr (InPlace) {
          edit((*copy)[k]);
        } else {
          T value = *chunk[k];
          edit(value);
          (*copy)[k] = stored(std::move(value));
        }
      }
      return copy;
    };
    std::shared_ptr<Chunks> chunks;
    for (std::size_t c = 0; c < chunks_->size(); ++c) {
      auto copy = edited(*(*chunks_)[c]);
      if (!copy) continue;
      if (!chunks) chunks = std::make_shared<Chunks>(*chunks_);
      (*chunks)[c] = std::move(copy);
    }
    std::shared_ptr<const Chunk> tail = edited(*tail_);
    if (!chunks && !tail) return *this;
    return List(chunks ? std::move(chunks) : chunks_, tail ? std::move(tail) : tail_, size_, front_);
  }

  // Inserting and erasing rebuild the chunk table; they serve the short lists
  // (stages, toasts) and keep every record shared.
  List insertedAt(std::size_t i, T value) const {
    if (i == 0) return pushedFront(std::move(value));
    auto items = items_();
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), stored(std::move(value)));
    return fromItems(std::move(items));
  }

  List erasedAt(std::size_t i) const {
    auto items = items_();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    return fromItems(std::move(items));
  }

  List swapped(std::size_t a, std::size_t b) const {
    auto items = items_();
    std::swap(items[a], items[b]);
    return fromItems(std::move(items));
  }

 private:
  // The table's first chunk holds the records from `front` to kChunk, every other chunk
  // of the table kChunk of them; the tail holds the rest.
  List(std::shared_ptr<const Chunks> chunks, std::shared_ptr<const Chunk> tail, std::size_t size, std::size_t front)
      : chunks_(std::move(chunks)), tail_(std::move(tail)), size_(size), inTable_(size - tail_->size()), front_(front) {}

  const Item& slot(std::size_t i) const {
    if (i >= inTable_) return (*tail_)[i - inTable_];
    const std::size_t p = i + front_;
    return p < kChunk ? (*(*chunks_)[0])[i] : (*(*chunks_)[p / kChunk])[p % kChunk];
  }

  static const std::shared_ptr<const Chunks>& emptyChunks() {
    static const auto empty = std::make_shared<const Chunks>();
    return empty;
  }

  static const std::shared_ptr<const Chunk>& emptyChunk() {
    static const auto empty = std::make_shared<const Chunk>();
    return empty;
  }

  std::vector<Item> items_() const {
    std::vector<Item> items;
    items.reserve(size_);
    for (const auto& chunk : *chunks_) items.insert(items.end(), chunk->begin(), chunk->end());
    items.insert(items.end(), tail_->begin(), tail_->end());
    return items;
  }

  static List fromItems(std::vector<Item> items) {
    Chunks chunks;
    const std::size_t inTable = items.size() / kChunk * kChunk;
    chunks.reserve(inTable / kChunk);
    for (std::size_t start = 0; start < inTable; start += kChunk) {
      chunks.push_back(std::make_shared<const Chunk>(items.begin() + static_cast<std::ptrdiff_t>(start),
                                                     items.begin() + static_cast<std::ptrdiff_t>(start + kChunk)));
    }
    auto tail = inTable == items.size()
                    ? emptyChunk()
                    : std::make_shared<const Chunk>(items.begin() + static_cast<std::ptrdiff_t>(inTable), items.end());
    return List(std::make_shared<const Chunks>(std::move(chunks)), std::move(tail), items.size(), 0);
  }

  std::shared_ptr<const Chunks> chunks_;
  std::shared_ptr<const Chunk> tail_;
  std::size_t size_ = 0;
  std::size_t inTable_ = 0;  // the records before the tail
  std::size_t front_ = 0;    // empty places before the first record in the table's first chunk
};

}  // namespace ondaro
