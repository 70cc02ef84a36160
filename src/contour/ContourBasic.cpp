// ContourBasic<2>: sign changes, the cell-by-cell solve with the recording
// of the cells' pieces, and the join across cells, each phase under its CPU
// timer.
#include "contour/ContourBasic.h"

#include <iostream>
#include <utility>

#include <boost/timer/timer.hpp>

#include <tessik/Debug.h>

#include "contour/Consolidate.h"
#include "riemann/expression/SignChangesGridValues.h"
#include "riemann/expression/SignChangesMapping.h"

ContourBasic<2>::ContourBasic(Jet<2, 1> const& jet, std::unique_ptr<SignChanges<2>> signChanges, unsigned, unsigned)
    : jet_(&jet), contour_(), refine_(true) {
  // Returns before any timer is built, so a null search prints nothing even under the debug name
  // "timer", and the contour stays empty.
  if (!signChanges) return;
  bool const timing = Debug::debugging("timer");
  {
    boost::timer::auto_cpu_timer timer(std::cerr, 6);
    // A stopped auto_cpu_timer does not report when it is destroyed, so without the debug name
    // each phase runs silently.
    if (!timing) timer.stop();
    signChanges->make();
    // Printed inside the block, so the label comes out before the timer's report at the end of the
    // block.
    if (timing) std::cerr << "time for make()/parallel_make():\n";
  }

  Grid<2> const& grid = signChanges->grid();
  Consolidate<2> consolidate(contour_);
  {
    boost::timer::auto_cpu_timer timer(std::cerr, 6);
    if (!timing) timer.stop();
    // refine_ is set true in the initializer list, so the one reused cube refines each edge zero
    // by bisection.
    HyperCube<2, 1> hcube(refine_ ? 1 : 0);
    // Must come before any add_cell; it is given the number of cells that will be added.
    consolidate.begin_cells(grid, signChanges->cells().size());
    for (VecMat::UVec<2> const& cell : signChanges->cells()) {
      // Overwrites the reused cube's corner states with this cell's nodes before add_cell solves
      // it.
      fill_vertices(hcube, grid, cell);
      consolidate.add_cell(hcube, *jet_, cell);
    }
    if (timing) std::cerr << "time for hcube.solve():\n";
  }
  {
    boost::timer::auto_cpu_timer timer(std::cerr, 6);
    if (!timing) timer.stop();
    // Runs only after every cell's pieces are recorded.
    consolidate.consolidate_in_domain(grid);
    if (timing) std::cerr << "time for consolidate_in_domain():\n";
  }
}

ContourBasic<2>::ContourBasic(Jet<2, 1> const& jet, GridValues<2, 16>& gridValues, Mapping<16, 1> const& mapping,
                              std::list<GridValuesGroup> groups, Exclusion<2> const& exclusion, unsigned a,
                              unsigned b)
    : ContourBasic(jet,
                   std::make_unique<SignChangesGridValues<2, 16>>(gridValues, mapping, std::move(groups), exclusion),
                   a, b) {}

ContourBasic<2>::ContourBasic(Jet<2, 1> const& jet, Grid<2> const& grid, Exclusion<2> const& exclusion, unsigned a,
                              unsigned b)
    : ContourBasic(jet, std::make_unique<SignChangesMapping<2>>(grid, jet, exclusion), a, b) {}
