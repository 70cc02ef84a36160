// The outputs nerin writes once the scripts (and the GUI) have run: the
// JSON table, the stored results' text and Matlab forms, the state-space
// picture with each model window's picture beside it, and with --gui the
// screenshots and the widget dump.  Each is written whole or not at all
// (replaceFile): a failed write leaves an earlier file as it was.
#pragma once

#include <string>
#include <vector>

struct Options;
class GuiSession;
class Nerin;
class WaveManifoldPlotWindow;

// Where the pictures of the model's windows go: the 3-D window's beside
// the --svg file, and with --screenshot each GUI window's beside that name.
struct WindowPictures {
  WaveManifoldPlotWindow* window = nullptr;
  std::string windowPicture;             // beside --svg, when there is a window
  std::vector<std::string> screenshots;  // one a GUI window, in its order

  std::vector<std::string> all() const;
};

// Each false when an output could not be written (after a message).
bool writeEndOutputs(Options const& options, Nerin& host, WindowPictures const& pictures);
bool writeGuiOutputs(Options const& options, GuiSession& gui, WindowPictures const& pictures);
