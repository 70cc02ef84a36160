// ModelResults: the host's view of a model's results object, which owns one
// instance of every locus result of the model.  Each accessor returns a
// reference to one of them and does nothing else; the model's class
// overrides them with its own result types.  settingsLeftToHost() lists
// the results object's settings that the model enrols no command for
// (ModelSettings.h; default: none).  The object keeps a reference to the
// host, which outlives it.
//
// Defined in host/framework/model/ModelResults.cpp.
#pragma once

#include "framework/model/ModelSettings.h"
#include "results/Result.h"

class Nerin;

class ModelResults {
 public:
  explicit ModelResults(Nerin& host) : host_(host) {}
  ModelResults(ModelResults const&) = delete;
  ModelResults& operator=(ModelResults const&) = delete;
  virtual ~ModelResults();

  virtual Result& modelUnclassifiedHugoniot() = 0;
  virtual Result& modelHugoniot() = 0;
  virtual Result& modelCoincidence() = 0;
  virtual Result& modelBogdanovTakens() = 0;
  virtual Result& modelUnclassifiedInflection() = 0;
  virtual Result& modelInflection() = 0;
  virtual Result& modelUnclassifiedDoubleSonic() = 0;
  virtual Result& modelDoubleSonic() = 0;
  virtual Result& modelDoubleSonicCorrespResult() = 0;
  virtual Result& modelUnclassifiedSecBif() = 0;
  virtual Result& modelSecBif() = 0;
  virtual Result& modelSecBifCorrespResult() = 0;
  virtual Result& modelSecBifExtension() = 0;
  virtual ModelSettings settingsLeftToHost();

  Nerin& host() const { return host_; }

 private:
  Nerin& host_;
};
