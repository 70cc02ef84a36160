// CompoundResult: a fixed group of results made, stored and drawn as one.
// make() and store(flag) go to the members in list order; the geometry in a
// space is one scene of that space holding, in order, each member's geometry
// there that has an actual object (a member with nothing to draw is left
// out; an empty scene is something to draw).  The members are not owned and
// must outlive the compound; the other result operations are the host's.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "results/Result.h"
#include "scene/GeomObj.h"

namespace grafon {
class Space;
}

class CompoundResult : public Result {
 public:
  CompoundResult(std::initializer_list<Result*> members);
  ~CompoundResult() override;

  std::string const& name() const override;
  void make() override;
  void store(bool flag) override;
  grafon::GeomObj geomObj(grafon::Space const& space) const override;

  std::vector<Result*> const& members() const { return members_; }

 private:
  std::vector<Result*> members_;
};
