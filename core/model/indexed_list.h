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

// Keeps nothing: for lists that need no running total.
struct NoTally {
  template <class Records>
  static NoTally over(const Records&) { return {}; }
  template <class Record>
  NoTally added(const Record&) const { return {}; }
  template <class Record>
  NoTally replaced(const Record&, const Record&) const { return {}; }
};

// A list of records with ids that grows only at its front and changes records in
// place (the orders: a new order goes first, none is ever removed), found by id
// without a scan. A record's distance from the back never changes, so the index maps
// ids to that distance. Records put in front since the index was built are compared
// one by one; once there are more than kUnindexed of them they are indexed. The index
// is in two parts, so that this does not rebuild it whole: the older records' part is
// kept as it is while the newer part is rebuilt, until the newer holds more than an
// eighth as many as the older.
//
// A Tally is a running total over the records (Tally::over a whole list), told of
// every record added or replaced, so that questions about the whole list need no
// pass over it.
template <class Record, class Tally = NoTally>
class IndexedList {
  static constexpr std::size_t kUnindexed = 64;
  using FromBack = std::unordered_map<std::string, std::size_t>;

 public:
  IndexedList() = default;
  IndexedList(std::initializer_list<Record> records) : IndexedList(List<Record>(records)) {}
  // Implicit, so that a plain list of records can stand wherever an indexed one is expected.
  IndexedList(List<Record> records) : records_(std::move(records)), tally_(Tally::over(records_)) { reindex(); }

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
  const Tally& tally() const { return tally_; }

  // Position of the first record with that id.
  std::optional<std::size_t> find(std::string_view id) const {
    const std::size_t unindexed = records_.size() - indexed_;
    for (std::size_t i = 0; i < unindexed; ++i) {
      if (records_[i].id == id) return i;
    }
    const std::string key(id);
    // The newer part first: of two records with one id, the first is the newer.
    for (const auto* part : {newer_.get(), older_.get()}) {
      if (!part) continue;
      const auto found = part->find(key);
      if (found != part->end()) return records_.size() - 1 - found->second;
    }
    return std::nullopt;
  }

  IndexedList pushedFront(Record record) const {
    Tally tally = tally_.added(record);
    IndexedList next(*this, std::move(tally), records_.pushedFront(std::move(record)));
    if (next.records_.size() - next.indexed_ > kUnindexed) next.indexFront();
    return next;
  }

  IndexedList replacedAt(std::size_t i, Record record) const {
    const bool sameId = records_[i].id == record.id;
    Tally tally = tally_.replaced(records_[i], record);
    IndexedList next(*this, std::move(tally), records_.replacedAt(i, std::move(record)));
    if (!sameId) next.reindex();
    return next;
  }

  // Records edited in one pass, as List::editedWhere does; the index is kept while
  // every record edited keeps its id.
  template <class Matches, class Edit>
  IndexedList editedWhere(Matches&& matches, Edit&& edit) const {
    Tally tally = tally_;
    bool sameIds = true;
    // A record's copy is edited right after it was found to match.
    const Record* before = nullptr;
    const auto found = [&](const Record& record) {
      before = &record;
      return matches(record);
    };
    List<Record> records = records_.editedWhere(found, [&](Record& record) {
      edit(record);
      tally = tally.replaced(*before, record);
      sameIds = sameIds && before->id == record.id;
    });
    if (records.sameAs(records_)) return *this;
    IndexedList next(*this, std::move(tally), std::move(records));
    if (!sameIds) next.reindex();
    return next;
  }

 private:
  IndexedList(const IndexedList& index, Tally tally, List<Record> records)
      : records_(std::move(records)),
        older_(index.older_),
        newer_(index.newer_),
        olderCount_(index.olderCount_),
        indexed_(index.indexed_),
        tally_(std::move(tally)) {}

  // The records `from` places from the back onwards, by id.
  std::shared_ptr<const FromBack> indexFrom(std::size_t from) const {
    auto fromBack = std::make_shared<FromBack>();
    fromBack->reserve(records_.size() - from);
    // From the back, so that of two records with one id the first is kept.
    for (std::size_t i = records_.size() - from; i-- > 0;) (*fromBack)[records_[i].id] = records_.size() - 1 - i;
    return fromBack;
  }

  void reindex() {
    older_ = indexFrom(0);
    newer_.reset();
    olderCount_ = indexed_ = records_.size();
  }

  void indexFront() {
    if (records_.size() - olderCount_ > olderCount_ / 8 + kUnindexed) return reindex();
    newer_ = indexFrom(olderCount_);
    indexed_ = records_.size();
  }

  List<Record> records_;
  std::shared_ptr<const FromBack> older_;  // the olderCount_ records at the back
  std::shared_ptr<const FromBack> newer_;  // those after them up to indexed_ from the back
  std::size_t olderCount_ = 0;
  std::size_t indexed_ = 0;
  Tally tally_;
};

}  // namespace ondaro
