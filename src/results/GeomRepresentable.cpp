// GeomRepresentable: construction, copies and destruction of the drawing
// lists.
#include "results/GeomRepresentable.h"

GeomRepresentable::GeomRepresentable() = default;

GeomRepresentable::GeomRepresentable(const GeomRepresentable& other)
    : drawings_(other.drawings_), changedScenes_(other.changedScenes_) {}

GeomRepresentable& GeomRepresentable::operator=(const GeomRepresentable& other) {
  if (this != &other) {
    drawings_ = other.drawings_;
    changedScenes_ = other.changedScenes_;
  }
  return *this;
}

GeomRepresentable::~GeomRepresentable() = default;
