// nerin and the display, where there is none: the command-line use never
// touches X (it runs with DISPLAY unset, and with a DISPLAY that answers
// nobody), --gui without a usable display stops before anything runs or is
// written, and the GUI's options are refused without --gui and --exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gui/tests/Spawn.h"

namespace {

namespace fs = std::filesystem;

// A display name no X server answers here.
char const* const kNobody = ":4242";

struct Case {
  char const* what;
  std::optional<std::string> display;
  std::vector<std::string> options;
  int status;
  std::string err;  // exactly, when the status is not 0
};

TEST(NerinDisplay, TheCommandLineNeverNeedsOneAndTheGuiSaysWhenItHasNone) {
  const std::string usage = "usage: nerin [options] [script ...]; nerin --help lists the options\n";
  const std::vector<Case> cases = {
      {"command line, DISPLAY unset", std::nullopt, {}, 0, ""},
      {"command line, a display that answers nobody", kNobody, {}, 0, ""},
      {"--gui, DISPLAY unset", std::nullopt, {"--gui"}, 2, "nerin: --gui needs a display: DISPLAY is not set\n"},
      {"--gui, DISPLAY empty", "", {"--gui", "--exit"}, 2, "nerin: --gui needs a display: DISPLAY is not set\n"},
      {"--gui, a display that answers nobody",
       kNobody,
       {"--gui"},
       2,
       "nerin: --gui needs a display: cannot open the display ':4242'\n"},
      {"--exit without --gui", std::nullopt, {"--exit"}, 2, "nerin: option --exit needs --gui\n" + usage},
      {"--screenshot without --gui",
       std::nullopt,
       {"--screenshot", "shot.png"},
       2,
       "nerin: option --screenshot needs --gui\n" + usage},
      {"--screenshot without --exit",
       std::nullopt,
       {"--gui", "--screenshot", "shot.png"},
       2,
       "nerin: option --screenshot needs --exit\n" + usage},
      {"--dump-widgets without --exit",
       kNobody,
       {"--dump-widgets", "dump.txt", "--gui"},
       2,
       "nerin: option --dump-widgets needs --exit\n" + usage},
      {"--gui with standard input as a script",
       kNobody,
       {"--gui", "-"},
       2,
       "nerin: with --gui standard input is read while the GUI runs: '-' cannot be a script\n" + usage},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    gui_test::Run r;
    r.dir = gui_test::workFolder("display");
    std::ofstream(r.dir / "s.nerin") << "Viscosity Params: 4 2 0 0 1\n";
    r.args = {NERIN_PATH, "--json-log", "log.jsonl"};
    r.args.insert(r.args.end(), c.options.begin(), c.options.end());
    r.args.push_back("s.nerin");
    r.env["DISPLAY"] = c.display;
    gui_test::run(r);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 0) {
      // The line's own echo; the Duke triple that follows is logged.
      EXPECT_EQ(r.out, "Viscosity Params: 4 2 0 0 1\n");
      EXPECT_EQ(r.err.find("display"), std::string::npos) << r.err;
      EXPECT_NE(gui_test::readText(r.dir / "log.jsonl")
                    .find("{\"name\":\"Viscosity Params\",\"value\":[4,[2.0,0.0,0.0,1.0]]}\n"),
                std::string::npos);
    } else {
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(fs::exists(r.dir / "log.jsonl")) << "nothing is written";
    }
    fs::remove_all(r.dir);
  }
}

}  // namespace
