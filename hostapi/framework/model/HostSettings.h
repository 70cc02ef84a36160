// HostSettings: the host's own settings that a model's loci, listeners and
// windows read, as named members.  Each enumeration setting is a bundle
// (value, notifier, echo, JSON and info subscribers) whose notifier is
// named by its prefix followed by the enumeration's description:
//
//   sense                    "Sense"                        Forward
//   hugoniotProjection       "Hugoniot Projection"          Both
//   coincidenceProjection    "Coincidence Projection"       Both (coincidence,
//                            Bogdanov-Takens and inflection loci)
//   doubleSonicProjection    "Double Sonic Projection"      Both
//   secBifProjection         "Sec. Bif. Projection"         Both
//   inflectionFamily         "Inflection Family"            Slow
//   doubleSonicLeftFamily    "Double Sonic Left Family"     Slow
//   doubleSonicRightFamily   "Double Sonic Right Family"    Fast
//   inputMode                "Input Mode"                   Click
//   rightAreaPlot            "Right Area Plot"              first value
//   viscosityMatrixType      "Viscosity Matrix Type"        Constant
//
// The curve-attribute settings, all five switches on at first, are named
// "<locus> Attributes" for the loci Hugoniot, Coincidence (with the
// Bogdanov-Takens locus), Inflection, Double Sonic, Sec. Bif. and
// Extension; `attributes` and CurveAttributes::names() are the value and
// element names a model copies for settings of its own.  "Axes Labels
// Toggles" switches the parts of the 3-D windows' frames.
//
// The plain values (interval, parallel mode, characteristic side, signs
// choice, the contour flag) have no command; the contour parameter is a
// one-value notifier "Contour Parameter" (0 at first) with its echo and
// JSON subscribers.
//
// Everything stays where it was built (notifiers and loci hold addresses):
// neither copied nor moved.
//
// Defined in host/framework/model/HostSettings.cpp.
#pragma once

#include "framework/loci/ExtensionMap.h"
#include "framework/settings/AxesLabelsToggles.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Family.h"
#include "framework/settings/InputMode.h"
#include "framework/settings/Interval.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/RightAreaPlot.h"
#include "framework/settings/Sense.h"
#include "framework/settings/ViscosityMatrixType.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierBundle.h"
#include "notifier/NotifierInserter.h"
#include "notifier/NotifierJSON.h"

struct HostSettings {
  HostSettings();
  HostSettings(HostSettings const &) = delete;
  HostSettings &operator=(HostSettings const &) = delete;

  NotifierBundle<Sense> sense;
  NotifierBundle<Projection> hugoniotProjection;
  NotifierBundle<Projection> coincidenceProjection;
  NotifierBundle<Projection> doubleSonicProjection;
  NotifierBundle<Projection> secBifProjection;
  NotifierBundle<Family> inflectionFamily;
  NotifierBundle<Family> doubleSonicLeftFamily;
  NotifierBundle<Family> doubleSonicRightFamily;
  NotifierBundle<InputMode> inputMode;
  NotifierBundle<RightAreaPlot> rightAreaPlot;
  NotifierBundle<ViscosityMatrixType> viscosityMatrixType;

  CurveAttributes attributes;
  NotifierBundle<CurveAttributes> hugoniotAttributes;
  NotifierBundle<CurveAttributes> coincidenceAttributes;
  NotifierBundle<CurveAttributes> inflectionAttributes;
  NotifierBundle<CurveAttributes> doubleSonicAttributes;
  NotifierBundle<CurveAttributes> secBifAttributes;
  NotifierBundle<CurveAttributes> extensionAttributes;
  NotifierBundle<AxesLabelsToggles> axesLabelsToggles;

  Interval interval;
  ParallelMode parallelMode = ParallelMode::Parallel;
  CharacteristicSide characteristicSide = CharacteristicSide::Left;
  SignsChoice signsChoice = SignsChoice::Any;
  bool contourFlag = false;

  double contourParameter = 0.0;
  Notifier<double> contourParameterNotifier;
  NotifierInserter<double> contourParameterEcho;
  NotifierJSON<double> contourParameterJSON;
};
