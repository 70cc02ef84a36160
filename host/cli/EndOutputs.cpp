/*
 * Writes the outputs due at the end of a run, each only when its option names a file. Text outputs
 * go through writeOutput; pictures go through writePicture, which wraps a drawing call as a
 * replaceFile writer that returns an error number. A failed output clears the result flag, but the
 * later outputs are still tried, so one failure does not stop the rest.
 */
#include "cli/EndOutputs.h"

#include <cerrno>
#include <functional>

#include "cli/Options.h"
#include "cli/OutputFiles.h"
#include "framework/results/StoredResultForms.h"
#include "framework/windows/StateSpacePicture.h"
#include "framework/windows/WaveManifoldPlotWindow.h"
#include "grafon/widgets/WidgetDump.h"
#include "gui/GuiSession.h"
#include "results/JSONTable.h"

namespace {

// A picture writer that takes a file name and says only whether it wrote
// it, made a writer of replaceFile.
bool writePicture(std::string const& path, std::function<bool(std::string const&)> const& draw) {
  int const error = replaceFile(path, [&draw](std::string const& file) {
    // Cleared first so that a drawing call that fails without setting errno reports EIO, not an
    // errno left over from earlier work.
    errno = 0;
    if (draw(file)) return 0;
    return errno != 0 ? errno : EIO;
  });
  if (error != 0) cannotWrite(path, error);
  return error == 0;
}

}  // namespace

std::vector<std::string> WindowPictures::all() const {
  std::vector<std::string> paths;
  // The window picture comes first, then the screenshots in window order.
  if (!windowPicture.empty()) paths.push_back(windowPicture);
  paths.insert(paths.end(), screenshots.begin(), screenshots.end());
  return paths;
}

bool writeEndOutputs(Options const& options, Nerin& host, WindowPictures const& pictures) {
  bool written = true;
  // An empty path means the option was not given, and nothing is written for it.
  auto const write = [&written](std::string const& path, std::function<void(std::ostream&)> const& form) {
    if (!path.empty() && !writeOutput(path, form)) written = false;
  };
  write(options.jsonTable, [](std::ostream& os) {
    JSONTable::write(os);
    os << "\n";
  });
  write(options.text, StoredResultForms::writeTextForms);
  write(options.matlab, StoredResultForms::writeMatlabForms);
  if (!options.svg.empty()) {
    // The state-space scene, framed over the box that holds the plotting
    // domain and the loci's box, and the 3-D window beside it.
    if (!writePicture(options.svg,
                      [&host](std::string const& file) { return StateSpacePicture::write_svg(host, file); }))
      written = false;
    if (pictures.window != nullptr && !writePicture(pictures.windowPicture, [&pictures](std::string const& file) {
          return pictures.window->write_svg(file);
        }))
      written = false;
  }
  return written;
}

bool writeGuiOutputs(Options const& options, GuiSession& gui, WindowPictures const& pictures) {
  bool written = true;
  for (std::size_t i = 0; i < pictures.screenshots.size(); ++i) {
    // Screenshot i is taken of the i-th window the session lists.
    ScreenWindow& window = *gui.windows()[i];
    if (!writePicture(pictures.screenshots[i],
                      [&window](std::string const& file) { return GuiSession::screenshot(window, file); }))
      written = false;
  }
  // The dump covers the panel window's widget tree only.
  if (!options.dumpWidgets.empty() &&
      !writeOutput(options.dumpWidgets, [&gui](std::ostream& os) { os << grafon::widgetDump(gui.panelWindow()); }))
    written = false;
  return written;
}
