// The host settings' names and first values.
#include "framework/model/HostSettings.h"

#include <string>
#include <vector>

namespace {

// Every attributes setting below takes its item names from this one list.
std::vector<std::string> const& attributeNames() { return CurveAttributes::names(); }

}  // namespace

// Each setting gets its first value and a name prefix; settings of the same kind, such as the four
// projections, differ only by prefix, which keeps their notifier names apart. Only
// doubleSonicRightFamily starts at Fast. contourParameterEcho and contourParameterJSON are built
// on contourParameterNotifier, so it must be declared before them.
HostSettings::HostSettings()
    : sense(Sense::Forward, ""),
      hugoniotProjection(Projection::Both, "Hugoniot "),
      coincidenceProjection(Projection::Both, "Coincidence "),
      doubleSonicProjection(Projection::Both, "Double Sonic "),
      secBifProjection(Projection::Both, "Sec. Bif. "),
      inflectionFamily(Family::Slow, "Inflection "),
      doubleSonicLeftFamily(Family::Slow, "Double Sonic Left "),
      doubleSonicRightFamily(Family::Fast, "Double Sonic Right "),
      inputMode(InputMode{}, ""),
      rightAreaPlot(RightAreaPlot{}, ""),
      viscosityMatrixType(ViscosityMatrixType::Constant, ""),
      hugoniotAttributes("Hugoniot Attributes", attributes, attributeNames()),
      coincidenceAttributes("Coincidence Attributes", attributes, attributeNames()),
      inflectionAttributes("Inflection Attributes", attributes, attributeNames()),
      doubleSonicAttributes("Double Sonic Attributes", attributes, attributeNames()),
      secBifAttributes("Sec. Bif. Attributes", attributes, attributeNames()),
      extensionAttributes("Extension Attributes", attributes, attributeNames()),
      axesLabelsToggles("Axes Labels Toggles", AxesLabelsToggles{}, AxesLabelsToggles::names()),
      contourParameterNotifier("Contour Parameter", &contourParameter, 1, {"parameter"}),
      contourParameterEcho(contourParameterNotifier),
      contourParameterJSON(contourParameterNotifier) {}
