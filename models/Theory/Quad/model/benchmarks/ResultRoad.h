// The host set-up that the result-road benchmarks share: a host built as
// `nerin` builds it (a QuadModel, the host object at its default grids and
// setupModelObjects) with the model's default law, the command line run
// through the host's interpreter, the result tables emptied between
// iterations and the JSON table serialised as `nerin --json-table` writes
// it (one blank per level, invalid UTF-8 replaced).  Echo lines and
// warnings go to a stream that discards them (still formatted).
#pragma once

#include <iostream>
#include <streambuf>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/commands/CommandInterpreter.h"
#include "framework/model/IOControl.h"
#include "framework/model/ModelSetup.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "results/JSONTable.h"
#include "results/Table.h"

namespace resultroad {

// Takes every character and keeps none.
class DiscardBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(char const*, std::streamsize n) override { return n; }
};

// Standard output and error into a DiscardBuffer while it lives.
class Silence {
 public:
  Silence() : out_(std::cout.rdbuf(&discard_)), err_(std::cerr.rdbuf(&discard_)) {}
  ~Silence() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  Silence(Silence const&) = delete;
  Silence& operator=(Silence const&) = delete;

 private:
  DiscardBuffer discard_;
  std::streambuf* out_;
  std::streambuf* err_;
};

inline void clearTables() {
  JSONTable::table().clear();
  Table<GeomRepresentable>::clearSelection();
  Table<GeomRepresentable>::tableList().clear();
}

// The JSON table as `nerin --json-table` writes it.
inline std::string serialisedTable() { return JSONTable::text(); }

struct Host {
  Host() : host(model, io), interpreter(host) { setupModelObjects(model, host, io); }
  QuadModel model;
  IOControl io;
  Nerin host;
  CommandInterpreter interpreter;
};

inline char const* const currentPoint = "Current Point: 0.1 0.2";

}  // namespace resultroad
