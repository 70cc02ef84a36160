// Nerin: building the host objects from the model's boxes, and the host's
// own commands and the parameter check after flux changes.
#include "framework/model/Nerin.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/NotifierExtractCommand.h"
#include "framework/commands/ClickCommand.h"
#include "framework/commands/CurrentPointCommand.h"
#include "framework/commands/CurrentSpeedCommand.h"
#include "framework/commands/CurrentStateCommand.h"
#include "framework/state/CurrentStateSpeed.h"
#include "grafon/Space.h"

namespace {

// The domain's width and height, used as the single scale vector.
VecMat::DVec<2> extents(Domain<2> const& box) { return box.upper() - box.lower(); }

// Subscribed to "Flux Params" after the law, so it sees the flux the law
// has settled on.
class FluxCheck : public Subscriber {
 public:
  // Subscribes on construction, so it checks only flux changes published after it is built.
  explicit FluxCheck(ConsLaw<2>& law) : law_(law) { subscribe(law.fluxParamsNotifier()); }
  // Each flux-parameter publication runs the law's own parameter check.
  void receive(Publisher&) override { law_.check_params(); }
  std::string subscriberId() const override { return "Nerin flux check"; }

 private:
  ConsLaw<2>& law_;
};

template <class T>
void enrollSetting(Nerin::CommandFactory& factory, Notifier<T>& notifier) {
  // One extract command, named after the notifier it sets.
  factory.enroll<NotifierExtractCommand<T>>(notifier.name(), notifier);
}

// Echo and JSON of the current state and speed, for as long as the host
// object lives.
template <std::size_t N>
void reportCurrentStateSpeed(std::vector<std::unique_ptr<Subscriber>>& into) {
  // The subscribers made here are owned by into, so they report only while that vector holds them.
  CurrentStateSpeedNotifier<N>& current = CurrentStateSpeed<N>::currentStateSpeedNotifier();
  // State first, then speed; each gets an echo and a JSON writer, so one call adds four entries.
  for (Notifier<double>* notifier : {&current.stateNotifier(), &current.speedNotifier()}) {
    into.push_back(std::make_unique<NotifierInserter<double>>(*notifier));
    into.push_back(std::make_unique<NotifierJSON<double>>(*notifier));
  }
}

// The commands that set what the current state's and speed's echoes say.
template <std::size_t N>
void enrollCurrentStateSpeed(Nerin::CommandFactory& factory) {
  CurrentStateSpeedNotifier<N>& current = CurrentStateSpeed<N>::currentStateSpeedNotifier();
  // These commands get only the notifier names; they are not handed the notifiers.
  factory.enroll<CurrentStateCommand<N>>(current.stateNotifier().name());
  factory.enroll<CurrentSpeedCommand<N>>(current.speedNotifier().name());
}

}  // namespace

// Members are built in declaration order, not in this list's order. gridValues_ needs law_ and
// grid_, and the scene lists, views and listener need sourceScene_, so those must be declared
// first. grid_ uses gridPoints per side over the model's domain. grid1_ spans the model's first
// interval. Both pair grids cover the same box at pairGridPoints.
Nerin::Nerin(Model& model, IOControl const& io)
    : law_(model.modelConsLaw()),
      model_(model),
      io_(io),
      boundary_(model.modelBoundary()),
      scales_(std::vector<VecMat::DVec<2>>{extents(model.modelDomain())}, Scales<2>::defaultSampleCount),
      grid_(model.modelDomain().lower(), model.modelDomain().upper(), VecMat::UVec<2>(gridPoints, gridPoints)),
      grid1_(VecMat::DVec<1>(model.modelInterval0().first), VecMat::DVec<1>(model.modelInterval0().second),
             VecMat::UVec<1>(gridPoints)),
      gridValues_(law_, grid_),
      pairGrid1_(model.modelDomain().lower(), model.modelDomain().upper(),
                 VecMat::UVec<2>(pairGridPoints, pairGridPoints)),
      pairGrid2_(model.modelDomain().lower(), model.modelDomain().upper(),
                 VecMat::UVec<2>(pairGridPoints, pairGridPoints)),
      currentPoint_{0.0, 0.0},
      currentPointNotifier_("Current Point", currentPoint_.data_, 2, {"u", "v"}),
      currentPointEcho_(currentPointNotifier_),
      currentPointJSON_(currentPointNotifier_),
      resultPoint_{0.0, 0.0},
      shockWaveResult_("Shock Wave"),
      flowResult_("Flow"),
      secondFlowResult_("Second Flow"),
      invariantManifoldsResult_("Invariant Manifolds"),
      sourceScene_(grafon::Space(law_.stateSpaceName(), 2)),
      sourceSceneList_(sourceScene_),
      transLinesSceneList_(sourceScene_),
      redrawSceneList_(sourceScene_),
      thirdSceneList_(sourceScene_),
      view2d_(sourceScene_),
      viewMap_(sourceScene_.space()),
      invariantManifoldsListener_(sourceScene_, viewMap_, currentPoint_, settings_.inputMode.value(),
                                  invariantManifoldsResult_, false) {
  // Points the listener picks are published through the current point's notifier.
  invariantManifoldsListener_.reportPointTo(currentPointNotifier_);
  // Both the 2- and 3-dimensional current state and speed get echoes, all kept in stateEchoes_.
  reportCurrentStateSpeed<2>(stateEchoes_);
  reportCurrentStateSpeed<3>(stateEchoes_);
  // What the model leaves to the host: its law's two parameter settings.
  Notifier<double>& flux = law_.fluxParamsNotifier();
  Notifier<double>& viscosity = law_.viscParamsNotifier();
  // The law's two parameter notifiers are the first names this constructor enrols, ahead of the
  // host settings.
  commandFactory_.enroll<NotifierExtractCommand<double>>(flux.name(), flux);
  commandFactory_.enroll<NotifierExtractCommand<double>>(viscosity.name(), viscosity);
  // fluxCheck_ owns the subscriber, so the check lasts as long as the host object.
  fluxCheck_ = std::make_unique<FluxCheck>(law_);

  // The settings enrol in this order, which enrolledNames() reflects: sense, four projections,
  // three families, input mode, right area plot, viscosity matrix type, six attributes, axes
  // toggles, contour parameter.
  HostSettings& s = settings_;
  enrollSetting(commandFactory_, s.sense.notifier());
  for (auto* projection :
       {&s.hugoniotProjection, &s.coincidenceProjection, &s.doubleSonicProjection, &s.secBifProjection})
    enrollSetting(commandFactory_, projection->notifier());
  for (auto* family : {&s.inflectionFamily, &s.doubleSonicLeftFamily, &s.doubleSonicRightFamily})
    enrollSetting(commandFactory_, family->notifier());
  enrollSetting(commandFactory_, s.inputMode.notifier());
  enrollSetting(commandFactory_, s.rightAreaPlot.notifier());
  enrollSetting(commandFactory_, s.viscosityMatrixType.notifier());
  for (auto* attributes : {&s.hugoniotAttributes, &s.coincidenceAttributes, &s.inflectionAttributes,
                           &s.doubleSonicAttributes, &s.secBifAttributes, &s.extensionAttributes})
    enrollSetting(commandFactory_, attributes->notifier());
  enrollSetting(commandFactory_, s.axesLabelsToggles.notifier());
  enrollSetting(commandFactory_, s.contourParameterNotifier);
  // The command gets both the point and its notifier, so it can set the coordinates and publish
  // them.
  commandFactory_.enroll<CurrentPointCommand>(currentPointNotifier_.name(), currentPoint_, currentPointNotifier_);
  commandFactory_.enroll<ClickCommand>("Click", view2d_);
  enrollCurrentStateSpeed<2>(commandFactory_);
  enrollCurrentStateSpeed<3>(commandFactory_);
}

Nerin::~Nerin() = default;

// Throws until setResults has supplied the results object.
ModelResults& Nerin::results() const {
  if (results_ == nullptr) throw std::logic_error("Nerin::results(): the model's results object is not set");
  return *results_;
}

// Merges the enrolment records of the three factories and sorts the pairs by number, then by name.
// For example, (3, "B") and (1, "A") together with (2, "C") give A, C, B.
std::vector<std::string> Nerin::enrolledNames() const {
  std::vector<std::pair<std::uint64_t, std::string>> entries;
  for (auto const* order : {&commandFactory_.enrolmentOrder(), &referencedCommandFactory_.enrolmentOrder(),
                            &resultFactory_.enrolmentOrder()})
    entries.insert(entries.end(), order->begin(), order->end());
  std::sort(entries.begin(), entries.end());
  std::vector<std::string> names;
  // The names are moved out, since entries is discarded afterwards.
  for (auto& entry : entries) names.push_back(std::move(entry.second));
  return names;
}
