// CorrespInterface<C>: a locus that offers a correspondence C over its own
// curves (the searches of a correspondence result read them).
#pragma once

template <class C>
class CorrespInterface {
 public:
  CorrespInterface() = default;
  CorrespInterface(CorrespInterface const&) = default;
  CorrespInterface& operator=(CorrespInterface const&) = default;
  virtual ~CorrespInterface() = default;

  virtual C const& correspondence() const = 0;
};
