// SpareNodes<T>: the nodes of lists of T that a make is about to replace,
// kept to hold the lists it builds.  A node moves from one std::list to
// another by splice, without the allocator, and takes its new value by
// assignment, so a locus rebuilt at every make reuses the memory of the
// last one instead of freeing and allocating every point again.
//
// append(list, value) puts value at the end of list, in a spare node while
// there is one and in a new node after that; a value appended so is the
// same as one push_back would give.  The spare nodes left over are freed
// with the object.
#pragma once

#include <cstddef>
#include <list>
#include <utility>

template <class T>
class SpareNodes {
 public:
  SpareNodes() = default;
  // Takes the nodes of every list of lists, which is left empty.
  explicit SpareNodes(std::list<std::list<T>>& lists) { take(lists); }
  SpareNodes(SpareNodes const&) = delete;
  SpareNodes& operator=(SpareNodes const&) = delete;

  void take(std::list<std::list<T>>& lists) {
    for (std::list<T>& list : lists) nodes_.splice(nodes_.end(), list);
    lists.clear();
  }
  void take(std::list<T>& list) { nodes_.splice(nodes_.end(), list); }

  template <class V>
  T& append(std::list<T>& list, V&& value) {
    if (nodes_.empty()) return list.emplace_back(std::forward<V>(value));
    list.splice(list.end(), nodes_, nodes_.begin());
    T& last = list.back();
    last = std::forward<V>(value);
    return last;
  }

  std::size_t size() const { return nodes_.size(); }

 private:
  std::list<T> nodes_;
};
