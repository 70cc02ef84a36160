// GUILayout: where the host places its windows on the screen (the root
// frame), in pixels: the 3-D wave-manifold window at (x, y), w wide and as
// high.
#pragma once

namespace GUILayout {

inline constexpr int x_WaveManifold = 700;
inline constexpr int y_WaveManifold = 40;
inline constexpr int w_WaveManifold = 600;

}  // namespace GUILayout
