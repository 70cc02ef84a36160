// ClassifiedLines: what the classified loci of shock pairs drawn as lines
// share (DoubleSonic, SecBif): the unclassified locus they classify, their
// classification (made from the arguments after the settings), the markers
// of its change points, the projection and curve attributes they are drawn
// with, and a correspondence over their own classified curves.
//
// Geometry: drawClassifiedLines (ClassifiedLinesGeometry.h).  A copy refers
// to the same unclassified locus and settings and has copies of the
// classification and markers; its correspondence reads the copy's own
// classified curves.
#pragma once

#include <utility>

#include "concept/ClassShockPoint.h"
#include "framework/grid/Scales.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Projection.h"
#include "grafon/Color.h"
#include "locus/ClassifiedLinesGeometry.h"
#include "locus/Correspondence.h"
#include "locus/ShockPointMarkerSet.h"

template <class Base, class Unclassified, class Classification>
class ClassifiedLines : public Base {
 public:
  using typename Base::Curves;

  template <class... ClassificationArgs>
  ClassifiedLines(Unclassified& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
                  Projection const& projection, CurveAttributes const& attributes, ClassificationArgs&&... args)
      : Base(law),
        unclassified_(&unclassified),
        projection_(&projection),
        curveAttributes_(&attributes),
        classif_(std::forward<ClassificationArgs>(args)...),
        markers_(scales, 2, grafon::Color::FOREGROUND),
        correspondence_(classif_.plCurve_) {}
  ClassifiedLines(ClassifiedLines const& other)
      : Base(other),
        unclassified_(other.unclassified_),
        projection_(other.projection_),
        curveAttributes_(other.curveAttributes_),
        classif_(other.classif_),
        markers_(other.markers_),
        correspondence_(classif_.plCurve_) {}
  ClassifiedLines& operator=(ClassifiedLines const&) = delete;
  ~ClassifiedLines() override = default;

  grafon::GeomObj generalGeomObj(grafon::Space const& space) const override {
    return drawClassifiedLines(*this, markers_, space);
  }

  Curves const& plCurve() const override { return classif_.plCurve_; }
  Curves& plCurve() override { return classif_.plCurve_; }
  Projection const& projection() const override { return *projection_; }
  Classification const& classification() const override { return classif_; }
  Classification& classification() override { return classif_; }
  CurveAttributes const& curveAttributes() const override { return *curveAttributes_; }
  Correspondence<2, ClassShockPoint<2>> const& correspondence() const override { return correspondence_; }

  Unclassified& unclassified() const { return *unclassified_; }
  ShockPointMarkerSet<2>& markers() { return markers_; }
  ShockPointMarkerSet<2> const& markers() const { return markers_; }

 private:
  Unclassified* unclassified_;
  Projection const* projection_;
  CurveAttributes const* curveAttributes_;
  Classification classif_;
  ShockPointMarkerSet<2> markers_;
  Correspondence<2, ClassShockPoint<2>> correspondence_;
};
