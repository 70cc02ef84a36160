// The host's ContourBasic<2>::fill_vertices: vertex v of the cell (i, j) is
// the grid node (i + bit 1 of v, j + bit 0 of v), at the node coordinates of
// the grid.  A node's coordinates depend on its indices only, so the cells
// that share a node or an edge see the same corner states bit for bit.
#include "contour/ContourBasic.h"

void ContourBasic<2>::fill_vertices(HyperCube<2, 1>& hcube, Grid<2> const& grid, VecMat::UVec<2> const& cell) {
  VecMat::DVec<2> const h = grid.spacing();
  for (unsigned v = 0; v < HyperCube<2, 1>::nVertices; ++v) {
    VecMat::UVec<2> const node{cell.data_[0] + ((v >> 1) & 1u), cell.data_[1] + (v & 1u)};
    VecMat::DVec<2> const x = grid.local_coords(node, h);
    hcube.vertices()(0, v) = x.data_[0];
    hcube.vertices()(1, v) = x.data_[1];
  }
}
