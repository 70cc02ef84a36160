/*
 * Builds the Quad TORS wave-manifold window from the host's plot window, fixing its parent frame
 * and position and keeping a reference to the scene it was given.
 */
#include "tors/QuadTORSWaveManifold.h"

#include <functional>

#include "framework/windows/GUILayout.h"

// The scene reaches the base through std::ref and scene_ as a reference, so the scene must outlive
// the window.
QuadTORSWaveManifold::QuadTORSWaveManifold(grafon::SourceScene& scene, grafon::Proj3dMap const& projection,
                                           WaveManifoldMap const& map, std::vector<std::string> const& names,
                                           WorkAreaNotifier<3>& workArea,
                                           Notifier<AxesLabelsToggles>& axesLabelsToggles,
                                           Notifier<RightAreaPlot>& rightAreaPlot)
    : WaveManifoldPlotWindow(std::ref(scene), projection, map, names, workArea, axesLabelsToggles, rightAreaPlot,
                             grafon::Frame::root(), GUILayout::x_WaveManifold, GUILayout::y_WaveManifold,
                             GUILayout::w_WaveManifold),
      scene_(scene) {}

QuadTORSWaveManifold::~QuadTORSWaveManifold() = default;

std::string QuadTORSWaveManifold::subscriberId() const { return "QuadTORSWaveManifold"; }
