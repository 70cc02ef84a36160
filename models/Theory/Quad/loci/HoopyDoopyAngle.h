// HoopyDoopyAngle (HoopyDoopy::Angle): a direction angle phi of the state
// plane with its cosine and sine, c = cos phi, s = sin phi.  Angles are
// ordered by phi alone; two are near each other when
//     |phi1 - phi2| < 2 pi / 99   (strictly).
#pragma once

#include <cmath>

class HoopyDoopyAngle {
 public:
  static constexpr double nearDistance = 0.06346651825433926;  // 2 pi / 99

  explicit HoopyDoopyAngle(double phi) : phi_(phi), c_(std::cos(phi)), s_(std::sin(phi)) {}

  double phi() const { return phi_; }
  double c() const { return c_; }
  double s() const { return s_; }

  bool isNear(HoopyDoopyAngle const& other) const { return std::fabs(phi_ - other.phi_) < nearDistance; }

  friend bool operator<(HoopyDoopyAngle const& a, HoopyDoopyAngle const& b) { return a.phi_ < b.phi_; }

 private:
  double phi_;
  double c_;
  double s_;
};
