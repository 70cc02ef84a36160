// SignChangesBasic<2>::make: fill, then search, each under a CPU timer that
// reports only under the debug name "timer".
#include "riemann/expression/SignChangesBasic.h"

#include <iostream>

#include <boost/timer/timer.hpp>

#include <tessik/Debug.h>

SignChangesBasic<2>::SignChangesBasic(Grid<2> const& grid, Exclusion<2> const& exclusion)
    : SignChanges<2>(grid, exclusion), map_(grid) {}

void SignChangesBasic<2>::make() {
  if (Debug::debugging("timer")) std::cerr << "SignChangesBasic<" << 2 << ">::make():\n";
  {
    boost::timer::auto_cpu_timer timer(std::cerr, 6);
    if (!Debug::debugging("timer")) timer.stop();
    fill();
    if (Debug::debugging("timer")) std::cerr << "time for fill():\n";
  }
  {
    boost::timer::auto_cpu_timer timer(std::cerr, 6);
    if (!Debug::debugging("timer")) timer.stop();
    search_for_sign_changes();
    if (Debug::debugging("timer")) std::cerr << "time for sign_changes():\n";
  }
}
