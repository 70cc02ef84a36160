// FactoryShared<P, D>: the host's registry of products made under a name and
// held by shared ownership (the result factory: P = Result, D =
// UnrecognizedResult).  Enrolment rule and default product: BasicFactory.
#pragma once

#include <memory>

#include "framework/factory/BasicFactory.h"

template <class P, class D>
class FactoryShared : public BasicFactory<P, D, std::shared_ptr<P>> {
 public:
  FactoryShared() : BasicFactory<P, D, std::shared_ptr<P>>("FactoryShared") {}
};
