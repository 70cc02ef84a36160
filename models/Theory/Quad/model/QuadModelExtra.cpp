// The extra object's construction and its registration of the model's
// commands.
#include "model/QuadModelExtra.h"

#include <numbers>
#include <string>
#include <typeinfo>

#include "commands/AtTypeCommand.h"
#include "commands/AtTypesCommand.h"
#include "commands/NotifierExtractCommand.h"
#include "framework/commands/ListenerCommand.h"
#include "framework/commands/RedrawCommand.h"
#include "framework/commands/ResultCommand.h"
#include "framework/model/Nerin.h"
#include "hugoniot/StandaloneQuadUnclassifiedHugoniot.h"
#include "model/QuadModelResults.h"
#include "space/SpaceType.h"
#include "tors/QuadWaveManifold.h"

namespace {

// π, used as the upper bound of the first TORS coordinate φ in the constructor.
constexpr double pi = std::numbers::pi;

// Reads only the first three names, by unchecked indexing, so the vector needs at least three
// entries; with {"φ", "t", "Y"} it yields "TORS Quad wave manifold: (φ, t, Y)-space".
std::string torsSpaceNameOf(std::vector<std::string> const& names) {
  return "TORS Quad wave manifold: (" + names[0] + ", " + names[1] + ", " + names[2] + ")-space";
}

// A setting's command under its name and, for a setting of several values,
// again under the name followed by " at parameters".
template <class T>
void enrollSetting(Nerin::CommandFactory& factory, Notifier<T>& notifier) {
  // For example, a notifier named N of size 3 gets both N and "N at parameters", while one of size
  // 1 gets only N; both entries are bound to the same notifier.
  factory.enroll<NotifierExtractCommand<T>>(notifier.name(), notifier);
  if (notifier.size() > 1) factory.enroll<NotifierExtractCommand<T>>(notifier.name() + " at parameters", notifier);
}

// The four commands of a listener group X: choose the listener, redraw,
// make at a given point, make at the current point.
template <class Scenes, class Listener>
void enrollQuartet(Nerin& host, std::string const& group, Scenes& scenes, Listener& listener, Result& result) {
  // All four go to the referenced factory, not the plain command factory that setupResultCommands
  // uses for the lines themselves.
  Nerin::CommandFactory& factory = host.referencedCommandFactory();
  factory.enroll<ListenerCommand>(group, host.view2d(), listener);
  factory.enroll<RedrawCommand>("Redraw " + group, scenes, result);
  // The "at point" command is handed the host's current point; the "provided point" one below gets
  // no point.
  factory.enroll<AtTypeCommand<VecMat::DVec<2>>>(group + " at point", scenes, host.currentPoint(), result);
  factory.enroll<ResultCommand>(group + " at provided point", scenes, result);
}

}  // namespace

// Initialisers run in declaration order, and later members read earlier ones: lines_ takes
// region_, linesProjection_ and linesAttributes_; closestPoint_ points into lines_'s
// classification; correspondence_ uses lines_.correspondence(); each listener takes a result
// declared above it; the TORS members chain from the names through the box, work area, notifier,
// space name, space, projection, map and scene to the window. Reordering the declarations would
// pass unbuilt objects to these constructors.
QuadModelExtra::QuadModelExtra(Nerin& host, IOControl const& io, QuadConsLaw const& law)
    : ModelExtra(host, io),
      law_(law),
      paramsMode_(QuadParamsMode::Duke, ""),
      region_(QuadTransitionalRegion::All, ""),
      linesProjection_(Projection::Both, "Trans. Boundary Lines "),
      linesAttributes_("Trans. Boundary Lines Attributes", host.settings().attributes, CurveAttributes::names()),
      lines_(law_, host.scales(), host.boundary(), host.settings().sense.value(), linesProjection_.value(),
             linesAttributes_.value(), region_.value()),
      closestPoint_("Transitional Boundary Lines", &lines_.classification().plCurve_, host.scales(),
                    host.currentPoint(), host.resultPoint(), host.settings().sense.value(), linesProjection_.value()),
      closestPointListener_(host.transLinesSceneList(), host.viewMap(), host.currentPoint(),
                            host.settings().inputMode.value(), closestPoint_, true, &closestPoint_),
      correspondence_(law_, host.scales(), lines_.correspondence(), host.settings().sense.value(),
                      linesProjection_.value(), linesAttributes_.value(), host.currentPoint(), host.shockWaveRecord(),
                      host.shockWaveResult()),
      flowCompound_({&lines_, &host.flowResult()}),
      secondCompound_({&lines_, &host.secondFlowResult()}),
      correspondenceListener_(host.transLinesSceneList(), host.viewMap(), host.currentPoint(),
                              host.settings().inputMode.value(), correspondence_, false),
      flowListener_(host.sourceScene(), host.viewMap(), host.currentPoint(), host.settings().inputMode.value(),
                    flowCompound_, false),
      secondCompoundListener_(host.sourceScene(), host.viewMap(), host.currentPoint(),
                              host.settings().inputMode.value(), secondCompound_, false),
      torsNames_{"φ", "t", "Y"},
      torsBox_(),
      workArea_(torsBox_),
      workAreaNotifier_("TORS WorkArea", workArea_, torsNames_),
      torsSpaceName_(torsSpaceNameOf(torsNames_)),
      torsSpace_(torsSpaceName_, 3),
      torsProjection_(torsSpace_, torsSpace_, 0, 1, 2, false),
      waveManifoldMap_(torsSpace_, workAreaNotifier_.notifier()),
      torsScene_(torsSpace_),
      torsWindow_(torsScene_, torsProjection_, waveManifoldMap_, torsNames_, workAreaNotifier_.notifier(),
                  host.settings().axesLabelsToggles.notifier(), host.settings().rightAreaPlot.notifier()) {
  // Clicks without echo still move the host's current point: published.
  for (PointListener* listener : {&correspondenceListener_, &flowListener_, &secondCompoundListener_})
    listener->reportPointTo(host.currentPointNotifier());
  // The corners are written after the work area, notifier, map and window were constructed on
  // torsBox_; the end state is φ in 0..π, t in −3..3 and Y in −5..5.
  torsBox_.lower() = VecMat::DVec<3>{0.0, -3.0, -5.0};
  torsBox_.upper() = VecMat::DVec<3>{pi, 3.0, 5.0};
  torsBox_.shape() = 0;
  // The map follows the work area's notifications; the corners were set in
  // place, so it takes them now.
  waveManifoldMap_.rebuild();
  // Enrolled under torsSpaceName_, the exact string that torsSpace_ was constructed with.
  SpaceType::enrollShockPointMap(torsSpaceName_, shockPointMap_ztY);
}

QuadModelExtra::~QuadModelExtra() = default;

void QuadModelExtra::setupResultFactory() {
  Nerin& h = host();
  // Uses the host's law rather than law_; QuadModel::modelExtra passes the host's law as law_, so
  // in that path both are the same object.
  h.resultFactory().enroll<StandaloneQuadUnclassifiedHugoniot>("Model Unclassified Hugoniot", h.law(), h.scales(),
                                                               h.grid());
}

void QuadModelExtra::setupConfigurationCommands() {
  Nerin& h = host();
  // Throws std::bad_cast before anything is enrolled when the host's law is not a QuadConsLaw;
  // law_ is held as const, while enrollSetting takes a non-const Notifier&.
  QuadConsLaw& law = dynamic_cast<QuadConsLaw&>(h.law());
  Nerin::CommandFactory& referenced = h.referencedCommandFactory();
  enrollSetting(referenced, law.dukeParamsNotifier());
  enrollSetting(referenced, law.unboundedParamsNotifier());
  enrollSetting(referenced, paramsMode_.notifier());
  enrollSetting(referenced, region_.notifier());

  // A second cast: a results object that is not a QuadModelResults throws here, after the settings
  // above are already enrolled, and nothing is undone.
  QuadModelResults& results = dynamic_cast<QuadModelResults&>(h.results());
  enrollSetting(referenced, results.secBifLineLabelNotifier());

  h.commandFactory().enroll<AtTypesCommand<VecMat::DVec<3>, VecMat::DVec<3>>>(
      "TORS WorkArea at points", torsWindow_.scene(), workAreaNotifier_.notifier().compound(), torsBox_.lower(),
      torsBox_.upper());
  // The line the work area echoes: both corners at once, checked as one box.
  h.commandFactory().enroll<NotifierExtractCommand<VecMat::DVec<3>>>(workAreaNotifier_.notifier().name(),
                                                                     workAreaNotifier_.notifier());
}

void QuadModelExtra::setupResultCommands() {
  Nerin& h = host();
  // Made over the transitional-lines scene list and redrawn over the redraw list;
  // addToSourceSceneRefLists puts the TORS scene in both.
  h.commandFactory().enroll<ResultCommand>("Transitional Boundary Lines", h.transLinesSceneList(), lines_);
  h.commandFactory().enroll<RedrawCommand>("Redraw Transitional Boundary Lines", h.redrawSceneList(), lines_);
  // The closest-point quartet runs closestPoint_, while the correspondence quartet below runs
  // lines_ itself through correspondenceListener_.
  enrollQuartet(h, "Transitional Boundary Lines Closest Point", h.transLinesSceneList(), closestPointListener_,
                closestPoint_);
  enrollQuartet(h, "Transitional Boundary Lines Correspondence", h.transLinesSceneList(), correspondenceListener_,
                lines_);
  // The flow quartet draws on the host's source scene; the invariant-manifolds quartet uses the
  // host's own listener and result rather than this object's.
  enrollQuartet(h, "Transitional Boundary Lines Flow Correspondence", h.sourceScene(), flowListener_, flowCompound_);
  enrollQuartet(h, "Transitional Boundary Lines Invariant Manifolds Correspondence", h.sourceScene(),
                h.invariantManifoldsListener(), h.invariantManifoldsResult());
}

void QuadModelExtra::setupTableCommands() {}

// The same TORS scene is pushed onto three host lists; the redraw and transitional-lines lists are
// the ones setupResultCommands hands to the lines' commands.
void QuadModelExtra::addToSourceSceneRefLists() {
  Nerin& h = host();
  grafon::SourceScene& scene = torsWindow_.scene();
  h.thirdSceneList().push_back(scene);
  h.redrawSceneList().push_back(scene);
  h.transLinesSceneList().push_back(scene);
}

// Always returns the TORS window, never an empty optional.
std::optional<std::reference_wrapper<WaveManifoldPlotWindow>> QuadModelExtra::modelExtraView3dWindow() {
  return std::ref<WaveManifoldPlotWindow>(torsWindow_);
}

void QuadModelExtra::startGUImessage() {}

ModelSettings QuadModelExtra::settingsLeftToHost() {
  // A fresh ModelSettings in which only the projection and attribute lists get one entry each.
  ModelSettings settings;
  settings.projections.push_back(linesProjection_.notifier());
  settings.attributes.push_back(linesAttributes_.notifier());
  return settings;
}
