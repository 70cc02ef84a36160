// Nerin: building the host objects from the model's boxes, and the host's
// own commands and the parameter check after flux changes.
#include "framework/model/Nerin.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/NotifierExtractCommand.h"
#include "grafon/Space.h"

namespace {

VecMat::DVec<2> extents(Domain<2> const& box) { return box.upper() - box.lower(); }

// Subscribed to "Flux Params" after the law, so it sees the flux the law
// has settled on.
class FluxCheck : public Subscriber {
 public:
  explicit FluxCheck(ConsLaw<2>& law) : law_(law) { subscribe(law.fluxParamsNotifier()); }
  void receive(Publisher&) override { law_.check_params(); }
  std::string subscriberId() const override { return "Nerin flux check"; }

 private:
  ConsLaw<2>& law_;
};

}  // namespace

Nerin::Nerin(Model& model, IOControl const& io)
    : law_(model.modelConsLaw()),
      model_(model),
      io_(io),
      boundary_(model.modelBoundary()),
      scales_(std::vector<VecMat::DVec<2>>{extents(model.modelDomain())}, Scales<2>::defaultSampleCount),
      grid_(model.modelDomain().lower(), model.modelDomain().upper(), VecMat::UVec<2>(gridPoints, gridPoints)),
      grid1_(VecMat::DVec<1>(model.modelInterval0().first), VecMat::DVec<1>(model.modelInterval0().second),
             VecMat::UVec<1>(gridPoints)),
      sourceScene_(grafon::Space(law_.stateSpaceName(), 2)),
      sourceSceneList_(sourceScene_),
      transLinesSceneList_(sourceScene_),
      redrawSceneList_(sourceScene_),
      thirdSceneList_(sourceScene_),
      view2d_(sourceScene_) {
  // What the model leaves to the host: its law's two parameter settings.
  Notifier<double>& flux = law_.fluxParamsNotifier();
  Notifier<double>& viscosity = law_.viscParamsNotifier();
  commandFactory_.enroll<NotifierExtractCommand<double>>(flux.name(), flux);
  commandFactory_.enroll<NotifierExtractCommand<double>>(viscosity.name(), viscosity);
  fluxCheck_ = std::make_unique<FluxCheck>(law_);
}

Nerin::~Nerin() = default;

ModelResults& Nerin::results() const {
  if (results_ == nullptr) throw std::logic_error("Nerin::results(): the model's results object is not set");
  return *results_;
}
