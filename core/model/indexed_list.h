#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "model/list.h"

namespace ondaro {

// A list of records with ids that grows only at its front and changes records in
// place (the orders: a new order goes first, none is ever removed), found by id
// without a scan. A record's distance from the back never changes, so the index maps
// ids to that distance. Records put in front since the index was built are compared
// one by one; once there are more than kUnindexed of them the index is rebuilt.
template <class Record>
class IndexedList {
  static constexpr std::size_t kUnindexed = 64;
  using FromBack = std::unordered_map<std::string, std::size_t>;

 public:
  IndexedList() = default;
  IndexedList(std::initializer_list<Record> records) : IndexedList(List<Record>(records)) {}
  // Implicit, so that a plain list of records can stand wherever an indexed one is expected.
  IndexedList(List<Record> records) : records_(std::move(records)) { reindex(); }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const Record& operator[](std::size_t i) const { return records_[i]; }
  const Record& front() const { return records_.front(); }
  const Record& back() const { return records_.back(); }
  typename List<Record>::const_iterator begin() const { return records_.begin(); }
  typename List<Record>::const_iterator end() const { return records_.end(); }
  const Record* item(std::size_t i) const { return records_.item(i); }
  bool sameAs(const IndexedList& other) const { return records_.sameAs(other.records_); }
  const List<Record>& records() const { return records_; }

  // Position of the first record with that id.
  std::optional<std::size_t> find(std::string_view id) const {
    const std::size_t unindexed = records_.size() - indexed_;
    for (std::size_t i = 0; i < unindexed; ++i) {
      if (records_[i].id == id) return i;
    }
    if (!fromBack_) return std::nullopt;
    const auto found = fromBack_->find(std::string(id));
    if (found == fromBack_->end()) return std::nullopt;
    return records_.size() - 1 - found->second;
  }

  IndexedList pushedFront(Record record) const {
    IndexedList next(*this, records_.pushedFront(std::move(record)));
    if (next.records_.size() - next.indexed_ > kUnindexed) next.reindex();
    return next;
  }

  IndexedList replacedAt(std::size_t i, Record record) const {
    const bool sameId = records_[i].id == record.id;
    IndexedList next(*this, records_.replacedAt(i, std::move(record)));
    if (!sameId) next.reindex();
    return next;
  }

 private:
  IndexedList(const IndexedList& index, List<Record> records)
      : records_(std::move(records)), fromBack_(index.fromBack_), indexed_(index.indexed_) {}

  void reindex() {
    auto fromBack = std::make_shared<FromBack>();
    fromBack->reserve(records_.size());
    // From the back, so that of two records with one id the first is kept.
    for (std::size_t i = records_.size(); i-- > 0;) (*fromBack)[records_[i].id] = records_.size() - 1 - i;
    fromBack_ = std::move(fromBack);
    indexed_ = records_.size();
  }

  List<Record> records_;
  std::shared_ptr<const FromBack> fromBack_;
  std::size_t indexed_ = 0;
};

}  // namespace ondaro
