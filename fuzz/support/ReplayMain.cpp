// The replay program of a fuzz target: runs the target's entry function on
// every regular file of the folders named on the command line (and on the
// files named there), in name order, so that the seed corpus runs in the
// test suite without clang or libFuzzer.  A property that fails stops the
// program through its check; the name of the input being run is written to
// standard error before it runs.  An argument that names nothing readable,
// or no input at all, is an error (exit status 2).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool collect(fs::path const& argument, std::vector<fs::path>& inputs) {
  std::error_code error;
  if (fs::is_directory(argument, error)) {
    for (fs::directory_entry const& entry : fs::directory_iterator(argument, error))
      if (entry.is_regular_file(error)) inputs.push_back(entry.path());
    return !error;
  }
  if (fs::is_regular_file(argument, error)) {
    inputs.push_back(argument);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!collect(argv[i], inputs)) {
      std::fprintf(stderr, "fuzz replay: cannot read '%s'\n", argv[i]);
      return 2;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "fuzz replay: no input (usage: %s folder-or-file ...)\n", argc > 0 ? argv[0] : "replay");
    return 2;
  }
  std::sort(inputs.begin(), inputs.end());

  for (fs::path const& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
      std::fprintf(stderr, "fuzz replay: cannot read '%s'\n", input.c_str());
      return 2;
    }
    std::fprintf(stderr, "fuzz replay: %s\n", input.c_str());
    std::fflush(stderr);
    LLVMFuzzerTestOneInput(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size());
  }
  std::printf("fuzz replay: %zu inputs, every property held\n", inputs.size());
  return 0;
}
