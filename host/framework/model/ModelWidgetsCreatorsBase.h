// ModelWidgetsCreatorsBase: the set of panel creators through which the
// host obtains a model's settings panels.  The creators and their panels
// come with the host's panel toolkit; until then the set holds none.
#pragma once

class ModelWidgetsCreatorsBase {
 public:
  ModelWidgetsCreatorsBase() = default;
  ModelWidgetsCreatorsBase(const ModelWidgetsCreatorsBase&) = delete;
  ModelWidgetsCreatorsBase& operator=(const ModelWidgetsCreatorsBase&) = delete;
  virtual ~ModelWidgetsCreatorsBase();
};
