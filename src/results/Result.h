// Result: a computable, drawable thing the plug-in offers the host (a
// locus, a closest point, a group of results).  It is a Makeable and a
// GeomRepresentable and adds insertMatlab, the Matlab form of its text.
//
// Virtual order of its primary operations: destructor, insert, make, store,
// name, search_string, extract, insertMatlab.  name() is "Result" unless a
// subclass says otherwise.  The host framework supplies the defaults of
// insert (name() and a newline) and insertMatlab ("%% ", name(), newline).
//
// The store pattern of the plug-in's results: store(true) appends a shared
// copy under the result's label to Table<GeomRepresentable> and, to
// JSONTable, the same copy, from which its JSON form is written when the
// table is written (so the copy is never changed after its store);
// store(false) does nothing; the result itself is not changed.
//
// name is defined in src/results/Result.cpp; the host's defaults of insert
// and insertMatlab in host/framework/results/ResultDefaults.cpp.
#pragma once

#include <ostream>
#include <string>

#include "results/GeomRepresentable.h"
#include "results/Makeable.h"

class Result : public Makeable, public GeomRepresentable {
 public:
  Result();
  Result(Result const& other);
  Result& operator=(Result const& other) = default;
  ~Result() override;

  void insert(std::ostream& os) const override;
  std::string const& name() const override;
  virtual void insertMatlab(std::ostream& os) const;
};
