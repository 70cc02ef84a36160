// ShockWaveRecord: the shock wave the host shows as picked: its two states
// (first and second in the order of its sense), speed, sense, viscosity
// signs and their type, the eigenvalues at the left and right states, a
// host flag and whether the record holds a shock at all.
//
// Text form (for traces):
//     left state = x y, right state = x y, shock speed = s, sense = <name>
//     left eigenvalues = re0 re1, right eigenvalues = re0 re1, viscSigns = '<signs>', viscSignsType = '<name>'
// where the left state is the first state for sense 0 and the second
// otherwise; numbers in the stream's format.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "enum/EnumIO.h"
#include "framework/settings/Sense.h"
#include "framework/settings/ViscSignsType.h"
#include "numerics/solvers/Eigenvalue.h"
#include "numerics/vecmat/FixedVector.h"

struct ShockWaveRecord {
  VecMat::DVec<2> firstState{0.0, 0.0};
  VecMat::DVec<2> secondState{0.0, 0.0};
  double shockSpeed = 0.0;
  int sense = 0;
  int viscSignsType = 0;
  std::string viscSigns = "????";
  std::array<Eigenvalue, 2> leftEigenvalues{};
  std::array<Eigenvalue, 2> rightEigenvalues{};
  bool flag = false;
  bool valid = false;
};

inline std::ostream& operator<<(std::ostream& os, ShockWaveRecord const& r) {
  VecMat::DVec<2> const& left = r.sense == 0 ? r.firstState : r.secondState;
  VecMat::DVec<2> const& right = r.sense == 0 ? r.secondState : r.firstState;
  return os << "left state = " << left.data_[0] << " " << left.data_[1] << ", right state = " << right.data_[0] << " "
            << right.data_[1] << ", shock speed = " << r.shockSpeed
            << ", sense = " << enumName(static_cast<Sense>(r.sense))
            << "\nleft eigenvalues = " << r.leftEigenvalues[0].re << " " << r.leftEigenvalues[1].re
            << ", right eigenvalues = " << r.rightEigenvalues[0].re << " " << r.rightEigenvalues[1].re
            << ", viscSigns = '" << r.viscSigns << "', viscSignsType = '"
            << enumName(static_cast<ViscSignsType>(r.viscSignsType)) << "'";
}
