// ModelExtra: the host's view of a model's extra object, the model's
// additions to the workbench beyond its loci.  The host calls, when and as
// often as it chooses:
//   setupResultFactory, setupConfigurationCommands, setupResultCommands,
//   setupTableCommands   enrol the model's names in the host's factories;
//   setupPanelCreators   (default: nothing);
//   addToSourceSceneRefLists
//                        add the model's window scenes to the host's scene
//                        lists;
//   modelExtraView2dWindow, modelExtraView3dWindow
//                        the model's own 2-D and 3-D windows, if any
//                        (default 2-D: none);
//   startGUImessage      a message for the start of a GUI session;
//   settingsLeftToHost   the extra object's settings that the model enrols
//                        no command for (ModelSettings.h; default: none).
// The object keeps references to the host and its I/O control, which
// outlive it.
//
// Defined in host/framework/model/ModelExtra.cpp.
#pragma once

#include <functional>
#include <optional>

#include "framework/model/ModelSettings.h"

class IOControl;
class Nerin;
class WaveManifoldPlotWindow;

namespace grafon {
class View2d;
}

class ModelExtra {
 public:
  ModelExtra(Nerin& host, IOControl const& io) : host_(host), io_(io) {}
  ModelExtra(ModelExtra const&) = delete;
  ModelExtra& operator=(ModelExtra const&) = delete;
  virtual ~ModelExtra();

  virtual void setupResultFactory() = 0;
  virtual void setupPanelCreators();
  virtual void setupConfigurationCommands() = 0;
  virtual void setupResultCommands() = 0;
  virtual void setupTableCommands() = 0;
  virtual void addToSourceSceneRefLists() = 0;
  virtual std::optional<std::reference_wrapper<grafon::View2d>> modelExtraView2dWindow();
  virtual std::optional<std::reference_wrapper<WaveManifoldPlotWindow>> modelExtraView3dWindow() = 0;
  virtual void startGUImessage() = 0;
  virtual ModelSettings settingsLeftToHost();

  Nerin& host() const { return host_; }
  IOControl const& ioControl() const { return io_; }

 private:
  Nerin& host_;
  IOControl const& io_;
};
