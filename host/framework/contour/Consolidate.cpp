// The host's domain join of Consolidate<2>: the pieces of the cells' triangles
// with their zeros keyed by grid edge (begin_cells, add_cell), and the walk
// of the chains they form (consolidate_in_domain).
//
// Cell vertex v is node (i + bit 1 of v, j + bit 0 of v); each cell edge runs
// from its lower vertex to its upper one, from node (i', j'), so its number
// is i' 2^32 + 3 j' + k with k = 0, 1 or 2 for a step along axis 0, axis 1
// or both.  A list polyline's end with face code d = +-(c + 1) in cell
// `cube` lies on the edge along axis 1 - c from node cube (+ e_c when
// d > 0); d = 0 is the cell's diagonal.
//
// The walk visits each piece once and emits its far point; a closed chain
// is emitted from the zero it was entered at, then turned (an O(1) splice)
// to start at its smallest zero and reversed when the smaller neighbour of
// that zero came last; an open chain is reversed when its far end has the
// smaller number.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <utility>
#include <vector>

#include <tessik/Check.h>
#include <tessik/Debug.h>

#include "contour/Consolidate.h"

namespace {

// Tag of the keys under which a piece along a grid edge is kept (edge
// numbers stay below 2^62).
constexpr std::uint64_t alongTag = std::uint64_t{1} << 62;
constexpr std::uint64_t noKey = EdgeKeyTable::empty - 1;

unsigned bit(int v, int c) { return static_cast<unsigned>((v >> (1 - c)) & 1); }

std::uint64_t edgeNumber(std::uint64_t i, std::uint64_t j, std::uint64_t k) { return (i << 32) + 3 * j + k; }

// The flat index of node `at` (0 first, 1 second) of edge `key`.
std::uint64_t nodeOf(std::uint64_t key, int at, std::uint64_t columns) {
  std::uint64_t const i = key >> 32, low = key & 0xffffffffull, j = low / 3, k = low % 3;
  std::uint64_t const first = i * columns + j;
  return at == 0 ? first : first + (k == 0 ? columns : k == 1 ? 1 : columns + 1);
}

// The edge number of a list polyline's end, or noKey when (cube, dir) names
// no edge of the grid.
std::uint64_t endKey(ConsPoint<2> const& p, std::uint64_t rows, std::uint64_t columns) {
  int const d = p.dir();
  std::uint64_t i = p.cube().data_[0], j = p.cube().data_[1];
  if (d < -2 || d > 2 || i + 1 >= rows || j + 1 >= columns) return noKey;
  if (d == 0) return edgeNumber(i, j, 2);
  unsigned const c = static_cast<unsigned>(std::abs(d) - 1);
  if (d > 0) (c == 0 ? i : j) += 1;
  return edgeNumber(i, j, 1 - c);
}

void append(Consolidate<2>::Polyline& out, ConsPoint<2> const& p) {
  if (!(p.coords_ == out.back().coords_)) out.push_back(p);
}

}  // namespace

void Consolidate<2>::begin_cells(Grid<2> const& grid, std::size_t cells) {
  rows_ = grid.n_points().data_[0];
  columns_ = grid.n_points().data_[1];
  // A cell adds at most two pieces and, in the search's order, about one
  // face edge's zero and one diagonal's.
  clearZeros(cells);
  links_.reserve(2 * cells);
  points_.reserve(2 * cells);
  at_.reserve(2 * cells);
  pieces_.reserve(2 * cells);
  trace_ = Debug::debugging("Consolidate");
}

inline std::int32_t Consolidate<2>::newZero(ConsPoint<2> const& point, std::uint64_t key, std::int8_t at) {
  std::int32_t const index = static_cast<std::int32_t>(links_.size());
  links_.push_back(ZeroLinks{key, {-1, -1}});
  points_.push_back(point);
  at_.push_back(at);
  return index;
}

inline void Consolidate<2>::addPiece(std::int32_t z0, std::int32_t z1, std::int32_t polyline) {
  std::int32_t const p = static_cast<std::int32_t>(pieces_.size());
  pieces_.push_back(Piece{{z0, z1}, polyline, false, false});
  for (std::int32_t side = 0; side < 2; ++side) {
    std::int32_t* end = links_[static_cast<std::size_t>(side == 0 ? z0 : z1)].end;
    TESSIK_CHECK(end[1] < 0, "Consolidate<2>: a zero is shared by at most two pieces");
    end[end[0] < 0 ? 0 : 1] = 2 * p + side;
  }
}

void Consolidate<2>::dropPiece(std::int32_t p) {
  Piece& piece = pieces_[static_cast<std::size_t>(p)];
  piece.dropped = true;
  for (std::int32_t side = 0; side < 2; ++side) {
    std::int32_t* end = links_[static_cast<std::size_t>(piece.zero[side])].end;
    if (end[0] == 2 * p + side) {
      end[0] = end[1];
      end[1] = -1;
    } else if (end[1] == 2 * p + side) {
      end[1] = -1;
    }
  }
}

void Consolidate<2>::add_cell(HyperCube<2, 1>& hcube, Mapping<2, 1> const& f, VecMat::UVec<2> const& cell) {
  constexpr unsigned nEdges = HyperCube<2, 1>::nEdges;
  TESSIK_CHECK(columns_ > 0, "Consolidate<2>: add_cell follows begin_cells");
  std::uint64_t const i = cell.data_[0], j = cell.data_[1];
  TESSIK_CHECK(i + 1 < rows_ && j + 1 < columns_, "Consolidate<2>: the cell lies in the grid");

  // Each edge's ends, face code and number; the zeros earlier cells found.
  unsigned first[nEdges], second[nEdges];
  int face[nEdges];
  std::uint64_t key[nEdges];
  std::int32_t known[nEdges];
  for (unsigned e = 0; e < nEdges; ++e) {
    int const a = hcube.edges()(0, e), b = hcube.edges()(1, e);
    first[e] = static_cast<unsigned>(a);
    second[e] = static_cast<unsigned>(b);
    face[e] = hcube.faceCode(e);
    unsigned const step = 2 * (bit(b, 0) - bit(a, 0)) + (bit(b, 1) - bit(a, 1));  // 2, 1 or 3
    key[e] = edgeNumber(i + bit(a, 0), j + bit(a, 1), step == 2 ? 0 : step == 1 ? 1 : 2);
    // Cells come row by row in the search's order: the lower faces' zeros
    // are the ones already found.
    known[e] = face[e] < 0 ? table_.find(key[e]) : -1;
    hcube.edgeSkip().data_[e] = known[e] >= 0;
  }

  hcube.solve(f);

  double value[HyperCube<2, 1>::nVertices];
  for (unsigned v = 0; v < HyperCube<2, 1>::nVertices; ++v) value[v] = hcube.vertexValues()(0, v);
  auto const nan = [&](unsigned e) {
    return value[first[e]] != value[first[e]] || value[second[e]] != value[second[e]];
  };
  auto const cut = [&](unsigned e) { return !nan(e) && (value[first[e]] > 0) != (value[second[e]] > 0); };

  // The zero of each cut edge: its end node where f is 0 there, else the
  // cell object's zero.
  std::int32_t zero[nEdges];
  for (unsigned e = 0; e < nEdges; ++e) {
    zero[e] = -1;
    if (!cut(e)) continue;
    if (known[e] >= 0) {
      zero[e] = known[e];
      continue;
    }
    unsigned const low = value[first[e]] > 0 ? second[e] : first[e];
    int const s = hcube.edgeSolution().data_[e];
    if (value[low] != 0.0 && s < 0) continue;
    if (face[e] != 0) {
      // In another order a neighbour may have found it: its zero is kept.
      bool inserted = false;
      zero[e] = table_.emplace(key[e], static_cast<std::int32_t>(links_.size()), inserted);
      if (!inserted) continue;
    }
    if (value[low] == 0.0)
      zero[e] = newZero(ConsPoint<2>(hcube.vertex(low), s < 0 ? 0u : static_cast<unsigned>(s), face[e], cell), key[e],
                        low == first[e] ? 0 : 1);
    else
      zero[e] =
          newZero(ConsPoint<2>(hcube.solution(static_cast<unsigned>(s)), static_cast<unsigned>(s), face[e], cell),
                  key[e], -1);
  }

  bool diagonalAlong = false;
  for (unsigned s = 0; s < HyperCube<2, 1>::nSimplices; ++s) {
    unsigned edge[3], cuts[3], nCut = 0, along = 0;
    bool skip = false;
    for (unsigned k = 0; k < 3; ++k) {
      edge[k] = static_cast<unsigned>(hcube.simplexEdges()(k, s));
      skip = skip || nan(edge[k]);
      if (cut(edge[k]))
        cuts[nCut++] = edge[k];
      else
        along = edge[k];
    }
    if (skip || nCut == 0) continue;
    TESSIK_CHECK(nCut == 2, "Consolidate<2>: a triangle's classes change on two edges or none");
    std::int32_t const z0 = zero[cuts[0]], z1 = zero[cuts[1]];
    if (z0 < 0 || z1 < 0) continue;

    std::int8_t const at0 = at_[static_cast<std::size_t>(z0)], at1 = at_[static_cast<std::size_t>(z1)];
    if (at0 >= 0 && at1 >= 0 &&
        nodeOf(links_[static_cast<std::size_t>(z0)].key, at0, columns_) !=
            nodeOf(links_[static_cast<std::size_t>(z1)].key, at1, columns_)) {
      // Along the edge `along`: one of the two triangles beside it is kept.
      if (face[along] == 0) {
        if (diagonalAlong) continue;
        diagonalAlong = true;
      } else {
        bool const preferred = face[along] > 0;
        std::int32_t const p = static_cast<std::int32_t>(pieces_.size());
        bool inserted = false;
        std::int32_t const other = table_.emplace(alongTag | key[along], 2 * p + preferred, inserted);
        if (!inserted) {
          if (!preferred) continue;
          dropPiece(other / 2);
        }
      }
    }
    addPiece(z0, z1, -1);
    if (trace_)
      std::cerr << "piece:\n"
                << points_[static_cast<std::size_t>(z0)] << "\n"
                << points_[static_cast<std::size_t>(z1)] << "\n";
  }
}

// Forgets every zero and piece; the key table is made ready for about
// `expectedKeys` keys.
void Consolidate<2>::clearZeros(std::size_t expectedKeys) {
  links_.clear();
  points_.clear();
  at_.clear();
  pieces_.clear();
  table_.clear(expectedKeys);
}

// Without recorded cells the grid is taken as it is; after them it must be
// the grid they were recorded over.
void Consolidate<2>::beginDomain(Grid<2> const& grid) {
  std::uint64_t const rows = grid.n_points().data_[0], columns = grid.n_points().data_[1];
  if (columns_ == 0) {
    clearZeros(2 * polylines_->size());
    rows_ = rows;
    columns_ = columns;
  } else {
    TESSIK_CHECK(rows == rows_ && columns == columns_, "Consolidate<2>: the pieces were recorded over this grid");
  }
}

// The bound list's polylines as pieces (a list of fewer than two points is
// dropped); an end meets at most one other.  The list is left empty.
std::vector<Consolidate<2>::Polyline> Consolidate<2>::takeListPieces() {
  std::vector<Polyline> lists;
  lists.reserve(polylines_->size());
  for (Polyline& p : *polylines_) {
    if (p.size() < 2) continue;
    std::int32_t z[2];
    for (int side = 0; side < 2; ++side) {
      ConsPoint<2> const& q = side == 0 ? p.front() : p.back();
      std::uint64_t const key = endKey(q, rows_, columns_);
      z[side] = static_cast<std::int32_t>(links_.size());
      if (key != noKey) {
        bool inserted = false;
        std::int32_t const found = table_.emplace(key, z[side], inserted);
        if (!inserted && links_[static_cast<std::size_t>(found)].end[1] < 0 && !(side == 1 && found == z[0])) {
          z[side] = found;
          continue;
        }
      }
      newZero(q, key, -1);
    }
    addPiece(z[0], z[1], static_cast<std::int32_t>(lists.size()));
    lists.push_back(std::move(p));
  }
  polylines_->clear();
  return lists;
}

// Chains left ending at one node (cut there by the box, or by a dropped
// piece along an edge) meet there: such ends are paired in the order of
// their edge numbers by pieces of no length.
void Consolidate<2>::pairLooseEnds() {
  struct Loose {
    std::uint64_t node, key;
    std::int32_t zero;
    bool operator<(Loose const& o) const { return node != o.node ? node < o.node : key < o.key; }
  };
  std::vector<Loose> loose;
  for (std::size_t z = 0; z < at_.size(); ++z)
    if (at_[z] >= 0 && links_[z].end[0] >= 0 && links_[z].end[1] < 0)
      loose.push_back({nodeOf(links_[z].key, at_[z], columns_), links_[z].key, static_cast<std::int32_t>(z)});
  std::sort(loose.begin(), loose.end());
  for (std::size_t k = 0; k + 1 < loose.size(); ++k) {
    if (loose[k].node != loose[k + 1].node) continue;
    addPiece(loose[k].zero, loose[k + 1].zero, -1);
    ++k;
  }
}

// The piece end leaving zero `zero` other than `arrival` (-1: none).
std::int32_t Consolidate<2>::nextEnd(std::int32_t zero, std::int32_t arrival) const {
  std::int32_t const* end = links_[static_cast<std::size_t>(zero)].end;
  return end[0] == arrival ? end[1] : end[0];
}

// Zero a comes before zero b: by edge number, then by index.
bool Consolidate<2>::before(std::int32_t a, std::int32_t b) const {
  std::uint64_t const ka = links_[static_cast<std::size_t>(a)].key, kb = links_[static_cast<std::size_t>(b)].key;
  return ka < kb || (ka == kb && a < b);
}

// The chain from zero `start` out through `end`, to a zero with no
// further piece or back to `start`; a closed one turned to start at its
// smallest zero.  A chain of two points or more joins `chains` under its
// least zero's edge number.
void Consolidate<2>::walk(std::int32_t start, std::int32_t end, bool cycle, std::vector<Polyline>& lists,
                          std::vector<Chain>& chains) {
  Polyline out;
  out.push_back(points_[static_cast<std::size_t>(start)]);
  std::int32_t z = start, previous = -1, least = start, leastPrevious = -1, leastNext = -1;
  Polyline::iterator leastPoint = out.begin();
  bool closed = false;
  while (true) {
    std::int32_t const p = end / 2, side = end % 2;
    Piece& piece = pieces_[static_cast<std::size_t>(p)];
    piece.walked = true;
    std::int32_t const far = piece.zero[1 - side];
    if (z == least) leastNext = far;
    if (piece.polyline < 0) {
      append(out, points_[static_cast<std::size_t>(far)]);
    } else {
      Polyline& l = lists[static_cast<std::size_t>(piece.polyline)];
      if (side == 1) l.reverse();
      l.pop_front();
      while (!l.empty() && l.front().coords_ == out.back().coords_) l.pop_front();
      out.splice(out.end(), l);
    }
    previous = z;
    z = far;
    if (far == start) {
      closed = true;
      if (least == start) leastPrevious = previous;
      break;
    }
    if (cycle && before(z, least)) {
      least = z;
      leastPrevious = previous;
      leastPoint = std::prev(out.end());
    }
    end = nextEnd(z, 2 * p + 1 - side);
    if (end < 0) break;
  }
  if (closed && out.size() >= 3) {
    // The last point closes; it stands for the first.
    auto const closing = std::prev(out.end());
    if (leastPoint == closing) leastPoint = out.begin();
    out.erase(closing);
    out.splice(out.end(), out, out.begin(), leastPoint);
    out.push_back(out.front());
    if (before(leastPrevious, leastNext)) out.reverse();
  } else if (!closed && before(z, start)) {
    out.reverse();
    least = z;
  }
  if (out.size() >= 2) chains.emplace_back(links_[static_cast<std::size_t>(least)].key, std::move(out));
}

// Every chain once: the open ones from their free ends, then the closed
// ones that are left.
std::vector<Consolidate<2>::Chain> Consolidate<2>::walkChains(std::vector<Polyline>& lists) {
  std::vector<Chain> chains;
  for (std::size_t z = 0; z < links_.size(); ++z) {
    std::int32_t const* end = links_[z].end;
    if (end[0] >= 0 && end[1] < 0 && !pieces_[static_cast<std::size_t>(end[0] / 2)].walked)
      walk(static_cast<std::int32_t>(z), end[0], false, lists, chains);
  }
  for (std::size_t p = 0; p < pieces_.size(); ++p)
    if (!pieces_[p].walked && !pieces_[p].dropped)
      walk(pieces_[p].zero[0], static_cast<std::int32_t>(2 * p), true, lists, chains);
  return chains;
}

void Consolidate<2>::consolidate_in_domain(Grid<2> const& grid) {
  beginDomain(grid);
  std::vector<Polyline> lists = takeListPieces();
  pairLooseEnds();
  std::vector<Chain> chains = walkChains(lists);
  std::stable_sort(chains.begin(), chains.end(), [](auto const& x, auto const& y) { return x.first < y.first; });
  for (auto& chain : chains) polylines_->push_back(std::move(chain.second));
  clearZeros(0);
  rows_ = columns_ = 0;
}
