// Makeable: something the host can (re)compute, write and read as text, and
// store as a snapshot: the first base of every result.
//
// Operations in their virtual order: the destructor, insert (the text form;
// Result supplies the default), make (recompute), store(flag) (keep a
// snapshot when flag is true), name, search_string (name() followed by ":")
// and extract (read the text form back).
//
// The host framework supplies the defaults of make, store and extract (they
// do nothing) and outputStyle(); the constructors, the destructor and
// search_string are compiled into every module that uses the class.
//
// search_string is defined in src/results/Makeable.cpp; the host's defaults
// of make, store, extract and outputStyle in
// host/framework/results/ResultDefaults.cpp.
#pragma once

#include <istream>
#include <string>

#include <tessik/Extractable.h>
#include <tessik/Insertable.h>

class Makeable : public Insertable, public Extractable {
 public:
  Makeable() = default;
  Makeable(Makeable const&) = default;
  Makeable& operator=(Makeable const&) = default;
  ~Makeable() override;

  virtual void make();
  virtual void store(bool flag);
  virtual std::string const& name() const = 0;
  // name() followed by ":".  The text is kept once per distinct name for the
  // rest of the process, so the reference stays valid and unchanged.
  std::string const& search_string() const override;
  void extract(std::istream& is) override;

  // The host's choice of text form for results (0 after start-up).
  static int& outputStyle();
};
