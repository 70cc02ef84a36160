// MarkerSet<2>: the markers of a list of classified points of one state, a
// result that draws them as one scene.
//
// The owner fills points() and calls make(), which rebuilds the markers,
// one per point in order: makeMarker(type, scales, point coordinates,
// point shock speed).  The geometry (in every space the result draws in)
// is a scene of markerGeometry of every marker in the set's colour; in a
// mapped wave-manifold space mappedGeomObj draws them through the space's
// shock-point map (MarkerGeometry.h).
//
// The scales and the colour are referred to, not copied: both must outlive
// the set (the named grafon colours do).
//
// Text form:
//     Marker Set
//     # size: <number of points>
//     # viscSignsType: ViscSignsType<TAB>vector: DVec<2><TAB>speeds: Spectrum<2><TAB>speed: double
//     <one ClassPoint<2> line per point>
// (the header line is fixed; each point line is the point's own text form).
// Reading finds the name line, reads the count and skips the header line,
// then reads the points one a line, forward only, into a list of their own;
// only when all were read do they replace the points and the markers are
// made again.  Any failure sets the fail state and stops: the points and
// the markers keep what they held.  Nothing is allocated from the count; a label that is
// found only behind the read position fails the reading.
#pragma once

#include <istream>
#include <list>
#include <ostream>
#include <string>

#include "concept/ClassPoint.h"
#include "framework/grid/Scales.h"
#include "framework/markers/Marker.h"
#include "grafon/Color.h"
#include "locus/MarkerGeometry.h"
#include "results/MultiSpaceResult.h"
#include "scene/Handles.h"

template <std::size_t N>
class MarkerSet;

template <>
class MarkerSet<2> : public MultiSpaceResult {
 public:
  MarkerSet(Scales<2> const& scales, int type, grafon::Color const& colour);
  MarkerSet(MarkerSet const&) = default;
  ~MarkerSet() override;

  void insert(std::ostream& os) const override;
  void make() override;
  std::string const& name() const override;
  void extract(std::istream& is) override;
  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override;

  // Adds markerGeometry of every marker, in order and in the given colour,
  // to scene (a marker that draws nothing adds nothing).
  void addMarkerGeometry(grafon::Scene& scene, grafon::Space const& space, grafon::Color const& colour) const;

  // The scene of the markers drawn through the shock-point map of a mapped
  // wave-manifold space (and as generalGeomObj in any other space).
  grafon::Scene mappedGeomObj(grafon::Space const& space, ConsLaw<2> const& law, MarkerLift const& lift) const;

  std::list<ClassPoint<2>>& points() { return points_; }
  std::list<ClassPoint<2>> const& points() const { return points_; }
  std::list<Marker<2>> const& markers() const { return markers_; }
  int type() const { return type_; }
  grafon::Color const& colour() const { return colour_; }

 private:
  Scales<2> const& scales_;
  grafon::Color const& colour_;
  std::list<ClassPoint<2>> points_;
  std::list<Marker<2>> markers_;
  int type_;
};
