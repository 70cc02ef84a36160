// The host's Consolidate<2>::consolidate_in_domain: the pieces' ends are
// paired through hash tables, then each chain of paired pieces is walked
// once, so the work is linear in the number of pieces and their points.
//
// Pairing: an end on a cell face lies on the grid edge
//     node = cube + e_c (upper face, code +(c + 1)) or cube (lower face,
//     code -(c + 1)),  running along axis 1 - c,
// numbered 2 (node_0 NC + node_1) + (1 - c); two ends on the same grid edge
// are one zero.  Ends left unpaired are then paired by place: an end within
// a 16th of the smaller spacing of a grid node is that node (a zero at a
// node is found on several edges, each refined to within a 64th of its
// edge, so not bit for bit at one point); any other end by the bits of its
// coordinates.  A third end at a key already paired starts a new pair.
// Pieces whose points all lie at one grid node in that sense are dropped
// first: they are the vertex-zero fragments of the cells around the node,
// below the grid's resolution, and the pieces through the node meet there
// without them; a piece that runs from a node and back along itself keeps
// its way out only.
//
// Walking: first from every piece with an unpaired end (open chains), then
// from the pieces left (closed chains, which end with their first point).
// Each junction keeps the point of the piece walked first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tessik/Check.h>

#include "contour/Consolidate.h"

namespace {

// A grid node (node = true, x = flat index) or the bits of a point.
struct CoordsKey {
  bool node;
  std::uint64_t x, y;
  bool operator==(CoordsKey const&) const = default;
};

struct CoordsHash {
  std::size_t operator()(CoordsKey const& k) const {
    std::uint64_t h = (k.x + k.node) * 0x9e3779b97f4a7c15ull;
    h ^= k.y + 0x7f4a7c159e3779b9ull + (h << 6) + (h >> 2);
    return static_cast<std::size_t>(h);
  }
};

CoordsKey placeKey(ConsPoint<2> const& p, Grid<2> const& grid) {
  VecMat::DVec<2> const h = grid.spacing();
  double const tolerance = std::min(std::fabs(h.data_[0]), std::fabs(h.data_[1])) / 16;
  VecMat::UVec<2> node;
  bool atNode = true;
  for (std::size_t c = 0; c < 2 && atNode; ++c) {
    double const r = std::round((p.coords_.data_[c] - grid.lower().data_[c]) / h.data_[c]);
    atNode = r >= 0 && r < static_cast<double>(grid.n_points().data_[c]);
    if (atNode) node.data_[c] = static_cast<unsigned long>(r);
  }
  if (atNode) {
    VecMat::DVec<2> const x = grid.local_coords(node, h);
    if (std::hypot(x.data_[0] - p.coords_.data_[0], x.data_[1] - p.coords_.data_[1]) <= tolerance)
      return {true, node.data_[0] * grid.n_points().data_[1] + node.data_[1], 0};
  }
  CoordsKey k{};
  // +0 and -0 are the same point.
  double const x = p.coords_.data_[0] + 0.0, y = p.coords_.data_[1] + 0.0;
  std::memcpy(&k.x, &x, sizeof x);
  std::memcpy(&k.y, &y, sizeof y);
  return k;
}

// A piece below the grid's resolution, all its points at one grid node:
// what a zero exactly at a node leaves in the cells around it.
bool atOneNode(Consolidate<2>::Polyline const& p, Grid<2> const& grid) {
  CoordsKey const first = placeKey(p.front(), grid);
  if (!first.node) return false;
  for (ConsPoint<2> const& q : p)
    if (!(placeKey(q, grid) == first)) return false;
  return true;
}

// A piece that runs out from a grid node and back along itself (a triangle
// with a zero at its vertex gives the segment from the vertex to the cut
// edge twice, joined at the cut) keeps its way out only, so that its far
// end meets the piece of the neighbouring cell.
void foldSpike(Consolidate<2>::Polyline& p, Grid<2> const& grid) {
  if (p.size() < 3 || p.size() % 2 == 0) return;
  CoordsKey const front = placeKey(p.front(), grid);
  if (!front.node || !(placeKey(p.back(), grid) == front)) return;
  auto a = std::next(p.begin());
  auto b = std::prev(std::prev(p.end()));
  for (; a != b; ++a, --b)
    if (!(a->coords_ == b->coords_)) return;
  p.erase(std::next(a), p.end());
}

// Pairs ends with equal keys; end = 2 piece + side.
template <class Key, class Hash>
void pairByKey(std::vector<int>& partner, std::vector<std::pair<int, Key>> const& ends) {
  std::unordered_map<Key, int, Hash> open;
  open.reserve(ends.size());
  for (auto const& [end, key] : ends) {
    auto const [it, inserted] = open.try_emplace(key, end);
    if (inserted) continue;
    partner[static_cast<std::size_t>(end)] = it->second;
    partner[static_cast<std::size_t>(it->second)] = end;
    open.erase(it);
  }
}

}  // namespace

void Consolidate<2>::consolidate_in_domain(Grid<2> const& grid) {
  Polylines& list = *polylines_;
  std::vector<Polyline> pieces;
  pieces.reserve(list.size());
  for (Polyline& p : list) {
    if (p.empty() || atOneNode(p, grid)) continue;
    foldSpike(p, grid);
    pieces.push_back(std::move(p));
  }
  list.clear();
  std::size_t const K = pieces.size();
  std::uint64_t const NC = grid.n_points().data_[1];

  std::vector<int> partner(2 * K, -1);
  {
    std::vector<std::pair<int, std::uint64_t>> ends;
    ends.reserve(2 * K);
    for (std::size_t i = 0; i < K; ++i)
      for (int side = 0; side < 2; ++side) {
        ConsPoint<2> const& p = side == 0 ? pieces[i].front() : pieces[i].back();
        int const d = p.dir();
        if (d == 0) continue;
        TESSIK_CHECK(d >= -2 && d <= 2, "Consolidate<2>: a face code is +-1 or +-2");
        std::size_t const c = static_cast<std::size_t>(d > 0 ? d - 1 : -d - 1);
        VecMat::UVec<2> node = p.cube();
        if (d > 0) node.data_[c] += 1;
        std::uint64_t const key = 2 * (node.data_[0] * NC + node.data_[1]) + (1 - c);
        ends.emplace_back(static_cast<int>(2 * i) + side, key);
      }
    pairByKey<std::uint64_t, std::hash<std::uint64_t>>(partner, ends);
  }
  {
    std::vector<std::pair<int, CoordsKey>> ends;
    for (std::size_t i = 0; i < K; ++i)
      for (int side = 0; side < 2; ++side) {
        int const end = static_cast<int>(2 * i) + side;
        if (partner[static_cast<std::size_t>(end)] >= 0) continue;
        ends.emplace_back(end, placeKey(side == 0 ? pieces[i].front() : pieces[i].back(), grid));
      }
    pairByKey<CoordsKey, CoordsHash>(partner, ends);
  }

  std::vector<char> visited(K, 0);
  auto const walk = [&](std::size_t start, int entrySide) {
    Polyline chain;
    std::size_t piece = start;
    int entry = entrySide;
    bool first = true;
    while (true) {
      visited[piece] = 1;
      Polyline& p = pieces[piece];
      if (entry == 1) p.reverse();
      if (!first) p.pop_front();
      chain.splice(chain.end(), p);
      first = false;
      int const next = partner[2 * piece + static_cast<std::size_t>(1 - entry)];
      if (next == static_cast<int>(2 * start) + entrySide && chain.size() > 1) {
        // Closed: the last point is the first (they may have met by place).
        chain.back() = chain.front();
        break;
      }
      if (next < 0 || visited[static_cast<std::size_t>(next / 2)]) break;
      piece = static_cast<std::size_t>(next / 2);
      entry = next % 2;
    }
    list.push_back(std::move(chain));
  };

  for (std::size_t i = 0; i < K; ++i) {
    if (visited[i]) continue;
    if (partner[2 * i] < 0)
      walk(i, 0);
    else if (partner[2 * i + 1] < 0)
      walk(i, 1);
  }
  for (std::size_t i = 0; i < K; ++i)
    if (!visited[i]) walk(i, 0);
}
