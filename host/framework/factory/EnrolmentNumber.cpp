// The process's count of factory enrolments.
#include "framework/factory/BasicFactory.h"

std::uint64_t nextEnrolmentNumber() {
  static std::uint64_t last = 0;
  return ++last;
}
