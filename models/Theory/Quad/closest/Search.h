// Search<P, R>: a walk over the components of a curve set (lists of points
// of type P), on top of a result base R.
//
// make() clears the solutions and walks every component of the curve set in
// order (or, when the all-components flag is cleared, the single component
// given).  Walk of a component p0 .. p(n-1), n >= 2 (shorter ones are
// skipped): searchFirstSegment at p0 (previous = current = p0, next p1);
// searchSegment at p(k) for k = 1 .. n - 2; searchLastSegment at p(n-1)
// (previous p(n-2)).  A call that returns true adds its out point; the out
// points of a component, if any, are appended as one solution component.
//
// selectSource(): when the side-select flag is set, the curve set becomes
// the side record's second set when its selector is 1, else its first.
#pragma once

#include <iterator>
#include <list>

template <class P, class R>
class Search : public R {
 public:
  using Component = std::list<P>;
  using Curves = std::list<Component>;
  using Position = typename Component::const_iterator;
  struct SideSource {
    Curves const* first;
    Curves const* second;
    int const* selector;
  };

  explicit Search(Curves const* curves) : curves_(curves) {}
  Search(Search const&) = default;
  ~Search() override = default;

  void make() override {
    solutions_.clear();
    if (allComponents_ && curves_ != nullptr) {
      for (Component const& comp : *curves_) searchComp(comp);
    } else if (singleComponent_ != nullptr) {
      searchComp(*singleComponent_);
    }
  }

  void searchComp(Component const& comp) {
    if (comp.size() < 2) return;
    Component found;
    P out;
    Position const begin = comp.begin(), end = comp.end();
    Position node = begin;
    Position next = std::next(node);
    if (searchFirstSegment(begin, end, node, *node, *next, out)) found.push_back(out);
    for (Position prev = begin, cur = next; std::next(cur) != end; ++prev, ++cur)
      if (searchSegment(begin, end, cur, *prev, *cur, *std::next(cur), out)) found.push_back(out);
    Position const last = std::prev(end);
    if (searchLastSegment(begin, end, last, *std::prev(last), *last, out)) found.push_back(out);
    if (!found.empty()) solutions_.push_back(std::move(found));
  }

  void selectSource() {
    if (!sideSelect_ || sideSource_ == nullptr) return;
    curves_ = *sideSource_->selector == 1 ? sideSource_->second : sideSource_->first;
  }

  virtual bool searchSegment(Position begin, Position end, Position node, P const& previous, P const& current,
                             P const& next, P& out) = 0;
  virtual bool searchFirstSegment(Position begin, Position end, Position node, P const& current, P const& next,
                                  P& out) {
    return searchSegment(begin, end, node, current, current, next, out);
  }
  virtual bool searchLastSegment(Position begin, Position end, Position node, P const& previous, P const& current,
                                 P& out) {
    return searchSegment(begin, end, node, previous, current, current, out);
  }

  Curves& solutions() { return solutions_; }
  Curves const& solutions() const { return solutions_; }
  Curves const* curves() const { return curves_; }
  Component const* singleComponent() const { return singleComponent_; }

 private:
  Curves solutions_;
  bool sideSelect_ = false;
  bool allComponents_ = true;
  Component const* singleComponent_ = nullptr;
  Curves const* curves_;
  SideSource const* sideSource_ = nullptr;
};
