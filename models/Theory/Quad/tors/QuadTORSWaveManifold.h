// QuadTORSWaveManifold: the Quad model's 3-D window of the TORS wave
// manifold, (phi, t, Y)-space.  It is the host's wave-manifold window placed
// in the root frame at the host's wave-manifold position, showing the TORS
// scene through the TORS projection and the wave-manifold map that follows
// the TORS work area.  It remembers its scene (the extra object adds it to
// the host's scene lists) and reports itself as a window of class 5 with
// the subscriber identity "QuadTORSWaveManifold".
#pragma once

#include <string>
#include <vector>

#include "framework/settings/AxesLabelsToggles.h"
#include "framework/settings/RightAreaPlot.h"
#include "framework/windows/WaveManifoldMap.h"
#include "framework/windows/WaveManifoldPlotWindow.h"
#include "grafon/Frame.h"
#include "grafon/Map.h"
#include "grafon/SourceScene.h"
#include "notifier/Notifier.h"
#include "tors/WorkAreaNotifier.h"

class QuadTORSWaveManifold : public WaveManifoldPlotWindow {
 public:
  QuadTORSWaveManifold(grafon::SourceScene& scene, grafon::Proj3dMap const& projection, WaveManifoldMap const& map,
                       std::vector<std::string> const& names, WorkAreaNotifier<3>& workArea,
                       Notifier<AxesLabelsToggles>& axesLabelsToggles, Notifier<RightAreaPlot>& rightAreaPlot);
  ~QuadTORSWaveManifold() override;

  WaveManifoldPlotWindow& sceneWindow() override { return *this; }
  grafon::Frame& window() override { return *this; }
  int windowClass() const override { return 5; }
  std::string subscriberId() const override;

  grafon::SourceScene& sourceScene() const { return scene_; }

 private:
  grafon::SourceScene& scene_;
};
