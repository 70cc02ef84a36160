// SpareNodes: lists rebuilt from the nodes of the lists they replace hold
// the same values as lists built by push_back, in those nodes while they
// last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "concept/SpareNodes.h"

namespace {

// A value with parts that a partial overwrite would leave stale.
struct Item {
  int n = 0;
  std::string text;
  std::vector<double> values;
  bool operator==(Item const&) const = default;
};

Item item(int n) {
  return {n, std::string(static_cast<std::size_t>(n % 40), static_cast<char>('a' + n % 26)),
          std::vector<double>(static_cast<std::size_t>(n % 5), n + 0.5)};
}

std::list<std::list<Item>> listsOf(std::vector<std::size_t> const& sizes, int first) {
  std::list<std::list<Item>> lists;
  for (std::size_t size : sizes) {
    std::list<Item>& list = lists.emplace_back();
    for (std::size_t k = 0; k < size; ++k) list.push_back(item(first++));
  }
  return lists;
}

}  // namespace

TEST(SpareNodes, RebuiltListsHoldThePushedValuesInTheOldNodesWhileTheyLast) {
  struct Case {
    std::vector<std::size_t> old;  // the sizes of the lists replaced
    std::vector<std::size_t> made;
  };
  for (Case const& c : {Case{{}, {3}}, Case{{5}, {}}, Case{{4, 0, 3}, {7}}, Case{{2}, {6, 1}}, Case{{9, 9}, {3, 4}},
                        Case{{1000}, {999, 1}}}) {
    SCOPED_TRACE(testing::PrintToString(c.old) + " -> " + testing::PrintToString(c.made));
    std::list<std::list<Item>> lists = listsOf(c.old, 1000);
    std::set<Item const*> oldNodes;
    std::size_t oldCount = 0;
    for (auto const& list : lists)
      for (Item const& i : list) oldNodes.insert(&i), ++oldCount;

    SpareNodes<Item> spare(lists);
    EXPECT_TRUE(lists.empty());
    EXPECT_EQ(spare.size(), oldCount);

    std::list<std::list<Item>> const expected = listsOf(c.made, 0);
    std::size_t reused = 0, appended = 0;
    for (std::size_t size : c.made) {
      std::list<Item>& list = lists.emplace_back();
      for (std::size_t k = 0; k < size; ++k) {
        Item const& placed = spare.append(list, item(static_cast<int>(appended)));
        EXPECT_EQ(&placed, &list.back());
        reused += oldNodes.count(&placed);
        ++appended;
      }
    }
    EXPECT_EQ(lists, expected);
    EXPECT_EQ(reused, std::min(oldCount, appended));
    EXPECT_EQ(spare.size(), oldCount - reused);
  }
}

TEST(SpareNodes, OneListsNodesServeAnother) {
  std::list<Item> changes = {item(1), item(2)};
  SpareNodes<Item> spare;
  spare.take(changes);
  EXPECT_TRUE(changes.empty());
  std::list<Item> other;
  Item const value = item(37);
  spare.append(other, value);  // a copy
  spare.append(other, item(38));
  spare.append(other, item(39));  // no spare left: a new node
  EXPECT_EQ(other, (std::list<Item>{item(37), item(38), item(39)}));
  EXPECT_EQ(spare.size(), 0u);
}
