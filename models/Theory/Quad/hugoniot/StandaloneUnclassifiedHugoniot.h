// StandaloneUnclassifiedHugoniot<2>: an unclassified Hugoniot locus through
// a reference state of its own (its RefStateRef<2> base, built first), for
// the host to create by name.  store does nothing, whatever the flag: it
// never changes the current state or the tables.  Not copyable: a copy
// would refer to its source's reference state.
#pragma once

#include "hugoniot/RefStateRef.h"
#include "hugoniot/UnclassifiedHugoniot.h"

template <std::size_t N>
class StandaloneUnclassifiedHugoniot;

template <>
class StandaloneUnclassifiedHugoniot<2> : public RefStateRef<2>, public UnclassifiedHugoniot<2> {
 public:
  StandaloneUnclassifiedHugoniot() : UnclassifiedHugoniot<2>(RefStateRef<2>::refState_) {}
  StandaloneUnclassifiedHugoniot(StandaloneUnclassifiedHugoniot const&) = delete;
  StandaloneUnclassifiedHugoniot& operator=(StandaloneUnclassifiedHugoniot const&) = delete;
  ~StandaloneUnclassifiedHugoniot() override;

  void store(bool flag) override;
};
