// The documents stay true to the program they describe:
//   - every name `nerin --commands` prints stands, in backticks, in
//     docs/commands.md;
//   - every option `nerin --help` lists stands, in backticks, in the
//     options table of docs/cli.md;
//   - the refusals of outputs that docs/cli.md quotes are the lines nerin
//     says for them, with status 2;
//   - every code block tagged `nerin` in README.md, CONTRIBUTING.md and
//     docs/*.md is a script that nerin runs without a refusal (exit 0);
//   - every relative link names a file that exists;
//   - every line of a block tagged `sh` that starts with "build/bin/nerin"
//     (but for --gui, which needs a display) runs with exit 0 in a folder
//     that holds copies of examples/ and docs/ and a build/ whose bin/nerin
//     is the program under test;
//   - the Python example of docs/json.md is docs/plot_table.py, and it reads
//     and plots the table of the script it names (when python3 has
//     matplotlib).
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = DOCS_SOURCE_DIR;

std::string readFile(fs::path const& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(fs::path const& path, std::string const& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A fenced code block of a document: its tag (the word after the opening
// fence) and its lines.
struct Block {
  fs::path document;
  int line = 0;  // the line of the opening fence, from 1
  std::string tag;
  std::string text;
};

std::vector<fs::path> documents() {
  std::vector<fs::path> found{kSource / "README.md", kSource / "CONTRIBUTING.md"};
  std::vector<fs::path> pages;
  for (fs::directory_entry const& entry : fs::directory_iterator(kSource / "docs"))
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  std::sort(pages.begin(), pages.end());
  found.insert(found.end(), pages.begin(), pages.end());
  return found;
}

std::vector<Block> blocks(fs::path const& document) {
  std::vector<Block> found;
  std::istringstream in(readFile(document));
  std::string line;
  bool inside = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.rfind("```", 0) != 0) {
      if (inside) found.back().text += line + "\n";
      continue;
    }
    if (inside)
      inside = false;
    else {
      inside = true;
      found.push_back({document, number, line.substr(3), ""});
    }
  }
  return found;
}

std::vector<Block> allBlocks(std::string const& tag) {
  std::vector<Block> found;
  for (fs::path const& document : documents())
    for (Block const& block : blocks(document))
      if (block.tag == tag) found.push_back(block);
  return found;
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a shell command line in a folder, standard input empty.
Outcome run(std::string const& command, fs::path const& dir) {
  const fs::path out = dir / ".docs_test.out";
  const fs::path err = dir / ".docs_test.err";
  const std::string line = "cd '" + dir.string() + "' && { " + command + " ; } </dev/null >'" + out.string() +
                           "' 2>'" + err.string() + "'";
  int const raw = std::system(line.c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

// A fresh folder laid out as the documents' commands expect it.
fs::path workFolder(std::string const& name) {
  const fs::path dir = fs::temp_directory_path() / ("docs_pages_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "build" / "bin");
  fs::copy(kSource / "examples", dir / "examples", fs::copy_options::recursive);
  fs::copy(kSource / "docs", dir / "docs", fs::copy_options::recursive);
  fs::create_symlink(NERIN_PATH, dir / "build" / "bin" / "nerin");
  return dir;
}

std::string safeName(Block const& b) {
  std::string name = b.document.stem().string() + "_" + std::to_string(b.line);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

TEST(CommandsPage, NamesEveryCommandNerinLists) {
  const fs::path dir = workFolder("commands");
  const Outcome listed = run("build/bin/nerin --commands", dir);
  ASSERT_EQ(listed.status, 0) << listed.err;
  const std::string page = readFile(kSource / "docs" / "commands.md");
  std::istringstream names(listed.out);
  std::vector<std::string> missing;
  int count = 0;
  for (std::string name; std::getline(names, name); ++count)
    if (page.find("`" + name + "`") == std::string::npos) missing.push_back(name);
  EXPECT_GT(count, 50);
  std::string list;
  for (std::string const& name : missing) list += "\n  " + name;
  EXPECT_TRUE(missing.empty()) << "not in docs/commands.md:" << list;
  fs::remove_all(dir);
}

// The text of a page from its heading line to the next heading of that
// level or higher.
std::string section(std::string const& page, std::string const& heading) {
  std::size_t const start = page.find("\n" + heading + "\n");
  if (start == std::string::npos) return {};
  std::size_t const end = page.find("\n## ", start + heading.size() + 2);
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(CliPage, TablesEveryOptionNerinHelpLists) {
  const fs::path dir = workFolder("options");
  const Outcome help = run("build/bin/nerin --help", dir);
  ASSERT_EQ(help.status, 0) << help.err;
  const std::string table = section(readFile(kSource / "docs" / "cli.md"), "## Options");
  ASSERT_FALSE(table.empty()) << "docs/cli.md has no Options section";
  const std::regex option(R"(^  (-[-a-z]+)\b)");
  std::istringstream lines(help.out);
  std::vector<std::string> missing;
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (!std::regex_search(line, found, option)) continue;
    ++count;
    const std::string name = found[1].str();
    if (table.find("`" + name + " ") == std::string::npos && table.find("`" + name + "`") == std::string::npos)
      missing.push_back(name);
  }
  EXPECT_GE(count, 12);
  std::string list;
  for (std::string const& name : missing) list += "\n  " + name;
  EXPECT_TRUE(missing.empty()) << "not in the options table of docs/cli.md:" << list;
  fs::remove_all(dir);
}

// The lines of the blocks of a page, each whole.
std::vector<std::string> blockLines(fs::path const& document) {
  std::vector<std::string> found;
  for (Block const& block : blocks(document)) {
    std::istringstream in(block.text);
    for (std::string line; std::getline(in, line);) found.push_back(line);
  }
  return found;
}

// Each refusal of an output quoted in docs/cli.md, with the command line
// that makes it in a folder holding a script r.nerin, a folder out/ and the
// plug-in linked as plug/libsarvel.so.
TEST(CliPage, QuotesTheRefusalsOfOutputsAsNerinSaysThem) {
  struct Case {
    char const* args;
    char const* said;
  };
  const Case cases[] = {
      {"--json-table r.nerin r.nerin",
       "nerin: --json-table 'r.nerin' is the same file as the script 'r.nerin': an output must be a file of its own"},
      {"--text t.txt --matlab ./t.txt r.nerin",
       "nerin: --matlab './t.txt' is the same file as --text 't.txt': an output must be a file of its own"},
      {"--json-table x.json --text sub/../x.json r.nerin",
       "nerin: --text 'sub/../x.json' is the same file as --json-table 'x.json': an output must be a file of its "
       "own"},
      {"--plugin plug/libsarvel.so --text ./plug/libsarvel.so r.nerin",
       "nerin: --text './plug/libsarvel.so' is the same file as the plug-in 'plug/libsarvel.so': an output must be "
       "a file of its own"},
      {"--svg out/p.svg --json-table out/p-TORS-Quad-wave-manifold.svg r.nerin",
       "nerin: the window picture 'out/p-TORS-Quad-wave-manifold.svg' is the same file as --json-table "
       "'out/p-TORS-Quad-wave-manifold.svg': an output must be a file of its own"},
      {"--svg x.nerin r.nerin",
       "nerin: --svg 'x.nerin' names a script (.nerin): an output must be a file of its own"},
      {"--json-table out r.nerin", "nerin: --json-table 'out' cannot be written: it is a folder"},
      {"--json-table out/ r.nerin", "nerin: --json-table 'out/' cannot be written: it names a folder, not a file"},
      {"--json-table missing/t.json r.nerin",
       "nerin: --json-table 'missing/t.json' cannot be written: its folder 'missing' does not exist"},
  };
  const std::vector<std::string> quoted = blockLines(kSource / "docs" / "cli.md");
  const fs::path dir = workFolder("refusals");
  writeFile(dir / "r.nerin", "Hugoniot\n");
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "plug");
  fs::create_symlink(PLUGIN_PATH, dir / "plug" / "libsarvel.so");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_TRUE(std::find(quoted.begin(), quoted.end(), c.said) != quoted.end()) << "not quoted in docs/cli.md";
    const Outcome r = run(std::string("build/bin/nerin ") + c.args, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string(c.said) + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "out" / "p.svg"));
  fs::remove_all(dir);
}

TEST(Documents, HaveScriptBlocks) { EXPECT_GE(allBlocks("nerin").size(), 5u); }

// Every relative link [text](path#anchor) of a document names a file that
// exists (anchors are not checked).
TEST(Documents, LinkToFilesThatExist) {
  const std::regex link(R"(\]\(([^)#:]+)(#[^)]*)?\))");
  for (fs::path const& document : documents()) {
    const std::string text = readFile(document);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
      const fs::path target = document.parent_path() / (*it)[1].str();
      EXPECT_TRUE(fs::exists(target)) << document.filename().string() << " links to " << (*it)[1].str();
    }
  }
}

// Every block tagged `nerin`, run as one script in a fresh process.  The
// blocks are read when the test runs, so an edited page needs no rebuild.
TEST(Documents, ScriptBlocksRunWithoutARefusal) {
  for (Block const& block : allBlocks("nerin")) {
    const fs::path dir = workFolder(safeName(block));
    writeFile(dir / "block.nerin", block.text);
    const Outcome r = run("build/bin/nerin block.nerin", dir);
    EXPECT_EQ(r.status, 0) << block.document.filename().string() << ":" << block.line << ":\n" << r.err;
    fs::remove_all(dir);
  }
}

// The lines of sh blocks that run nerin without a display.
struct CommandLine {
  Block block;
  std::string line;
};

std::vector<CommandLine> commandLines() {
  std::vector<CommandLine> found;
  for (Block const& block : allBlocks("sh")) {
    std::istringstream in(block.text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("build/bin/nerin", 0) == 0 && line.find("--gui") == std::string::npos)
        found.push_back({block, line});
  }
  return found;
}

TEST(Documents, NerinCommandLinesRun) {
  const std::vector<CommandLine> lines = commandLines();
  EXPECT_GE(lines.size(), 5u);
  for (CommandLine const& c : lines) {
    const fs::path dir = workFolder("line");
    const Outcome r = run(c.line, dir);
    EXPECT_EQ(r.status, 0) << c.block.document.filename().string() << ":" << c.block.line << ": " << c.line << "\n"
                           << r.err;
    fs::remove_all(dir);
  }
}

TEST(JsonPage, PythonExampleIsTheScriptAndPlotsATable) {
  const std::vector<Block> python = [] {
    std::vector<Block> found;
    for (Block const& b : blocks(kSource / "docs" / "json.md"))
      if (b.tag == "python") found.push_back(b);
    return found;
  }();
  ASSERT_EQ(python.size(), 1u);
  EXPECT_EQ(python.front().text, readFile(kSource / "docs" / "plot_table.py"));

  const fs::path dir = workFolder("python");
  if (run("/usr/bin/python3 -c 'import matplotlib'", dir).status != 0) {
    fs::remove_all(dir);
    GTEST_SKIP() << "/usr/bin/python3 has no matplotlib";
  }
  const Outcome table = run("build/bin/nerin --json-table build/table.json examples/every_locus.nerin", dir);
  ASSERT_EQ(table.status, 0) << table.err;
  const Outcome plot =
      run("MPLBACKEND=Agg /usr/bin/python3 docs/plot_table.py build/table.json build/table.png", dir);
  EXPECT_EQ(plot.status, 0) << plot.err;
  EXPECT_TRUE(fs::is_regular_file(dir / "build" / "table.png"));
  fs::remove_all(dir);
}

}  // namespace
