// Factory<P, D>: the host's registry of products made under a name and
// owned by the caller alone (the command factories: P = Command, D =
// UnrecognizedCommand).  Enrolment rule and default product: BasicFactory.
#pragma once

#include <memory>

#include "framework/factory/BasicFactory.h"

template <class P, class D>
class Factory : public BasicFactory<P, D, std::unique_ptr<P>> {
 public:
  Factory() : BasicFactory<P, D, std::unique_ptr<P>>("Factory") {}
};
