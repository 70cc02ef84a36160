// NotifyResult: a publisher seen as a result.  make() notifies the publisher
// through its virtual notify(), so a publisher with its own notification runs
// that one; every other result operation is the host's default.  The
// publisher is not owned and must outlive the result.
#pragma once

#include <string>

#include <tessik/PubSub.h>
#include "results/Result.h"

class NotifyResult : public Result {
 public:
  explicit NotifyResult(Publisher& publisher);
  ~NotifyResult() override;

  std::string const& name() const override;
  void make() override;

  Publisher& publisher() const { return *publisher_; }

 private:
  Publisher* publisher_;
};
