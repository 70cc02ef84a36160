// TeamFailure: the first exception thrown inside an OpenMP team, kept for
// the thread that started the team.  A thread runs its work through
// guard(body), which keeps body's exception if none was kept before;
// failed() tells the team that one was, so that work not begun can be
// skipped; after the team, rethrow() throws it on the calling thread (an
// exception may not leave a parallel region).
#pragma once

#include <exception>
#include <utility>

class TeamFailure {
 public:
  template <class Body>
  void guard(Body const& body) {
    try {
      body();
    } catch (...) {
      keep(std::current_exception());
    }
  }

  bool failed() {
    bool seen;
#pragma omp atomic read
    seen = failed_;
    return seen;
  }

  // Whether an exception was kept; call after the team, from its thread.
  explicit operator bool() const { return static_cast<bool>(failure_); }

  void rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void keep(std::exception_ptr e) {
#pragma omp critical(TeamFailure_keep)
    {
      if (!failure_) failure_ = std::move(e);
#pragma omp atomic write
      failed_ = true;
    }
  }

  std::exception_ptr failure_;
  bool failed_ = false;
};
