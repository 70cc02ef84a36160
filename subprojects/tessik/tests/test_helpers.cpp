// Tests of the string and platform helpers: case conversion, trimming,
// truncation, basename, environment lookup, shared libraries, the current
// directory, the sleep and the interactive pause.
#include <tessik/Delay.h>
#include <tessik/DynLib.h>
#include <tessik/ask_to_continue.h>
#include <tessik/basename.h>
#include <tessik/getEnv.h>
#include <tessik/stringUtil.h>
#include <tessik/truncate.h>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// POSIX basename, as the reference for paths that use only '/'.  The header
// maps the name to the XPG function with a macro, which would hide ours.
#include <libgen.h>
#undef basename

namespace {

namespace fs = std::filesystem;

// Puts a stream's buffer back when the scope ends, even after a failed assertion.
class BufferSwap {
 public:
  // Swaps in the new buffer while initialising saved_, since rdbuf(buffer) returns the buffer it
  // replaces; the destructor hands that one back, so the restore also runs when an ASSERT returns
  // early from the test body.
  BufferSwap(std::ios& stream, std::streambuf* buffer) : stream_(stream), saved_(stream.rdbuf(buffer)) {}
  ~BufferSwap() { stream_.rdbuf(saved_); }
  BufferSwap(BufferSwap const&) = delete;
  BufferSwap& operator=(BufferSwap const&) = delete;

 private:
  std::ios& stream_;
  std::streambuf* saved_;
};

// Goes back to the starting directory when the scope ends.
class DirectoryGuard {
 public:
  DirectoryGuard() : saved_(fs::current_path()) {}
  ~DirectoryGuard() { fs::current_path(saved_); }
  DirectoryGuard(DirectoryGuard const&) = delete;
  DirectoryGuard& operator=(DirectoryGuard const&) = delete;

 private:
  fs::path saved_;
};

// A text whose characters tell their position: "abc...zab...".
std::string sample(std::size_t length) {
  std::string s(length, ' ');
  // Character i is 'a' + i mod 26, so sample(10) is "abcdefghij" and sample(28) ends in "ab"; any
  // piece of the result shows where it came from, which the truncation checks rely on.
  for (std::size_t i = 0; i < length; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

TEST(StringCase, AsciiLettersChangeEverythingElseStays) {
  EXPECT_EQ(toUpper("Duke"), "DUKE");
  EXPECT_EQ(toLower(toUpper("Duke")), "duke");
  EXPECT_EQ(toUpper("unbounded_2-x!"), "UNBOUNDED_2-X!");
  EXPECT_EQ(toLower("HUGONIOT Points 3"), "hugoniot points 3");
  EXPECT_EQ(toUpper(""), "");

  // Every byte value, NUL and bytes above 127 included, against the mapping of
  // the default locale written out by hand.
  std::string all(256, '\0');
  // Byte i sits at index i, so only the 26 lowercase entries of upper and the 26 uppercase entries
  // of lower differ from all; NUL, digits, punctuation and bytes 128 to 255 must come back
  // unchanged.
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  std::string upper = all;
  std::string lower = all;
  for (int i = 'a'; i <= 'z'; ++i) upper[i] = static_cast<char>(i - 'a' + 'A');
  for (int i = 'A'; i <= 'Z'; ++i) lower[i] = static_cast<char>(i - 'A' + 'a');
  EXPECT_EQ(toUpper(all), upper);
  EXPECT_EQ(toLower(all), lower);
}

// Only leading and trailing characters of the standard white-space set are removed; inner white
// space such as the form feed in "a \f b" stays, and slashes and backslashes are ordinary
// characters here, unlike in basename.
TEST(StringStrip, TableOfTexts) {
  struct Case {
    std::string in;
    std::string out;
  } const cases[] = {
      {"", ""},
      {" \t\f\v\n\r", ""},
      {"\t\n\t\n", ""},
      {"\tUnbounded \n", "Unbounded"},
      {"\v a \f b \r", "a \f b"},
      {" x", "x"},
      {"x\r", "x"},
      {std::string("\0 ", 2), std::string("\0", 1)},  // NUL is not white space
      {"/\\//", "/\\//"},
      {"\\", "\\"},
      {"dir/file//", "dir/file//"},
      {"a\\b", "a\\b"},
      {"name", "name"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(stripSurroundingWhiteSpace(c.in), c.out);
  }
}

TEST(StringStrip, AgreesWithIsspaceOfTheDefaultLocale) {
  // The alphabet mixes the six white-space characters with letters, NUL and underscore, and the
  // fixed seed 7 makes every run draw the same 5000 texts of up to 10 characters.
  char const alphabet[] = {' ', '\t', '\f', '\v', '\n', '\r', 'a', 'b', '\0', '_'};
  std::mt19937 random(7);
  for (int i = 0; i < 5000; ++i) {
    std::string s(std::uniform_int_distribution<std::size_t>(0, 10)(random), ' ');
    for (char& c : s) c = alphabet[std::uniform_int_distribution<int>(0, 9)(random)];
    // The reference trims with std::isspace, cast to unsigned char because a negative char
    // argument is undefined; the two loops never cross, so an all-blank text gives first == last
    // and an empty substring.
    std::size_t first = 0;
    std::size_t last = s.size();
    while (first < last && std::isspace(static_cast<unsigned char>(s[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(s[last - 1]))) --last;
    // ASSERT rather than EXPECT stops at the first disagreeing text, and the case number
    // identifies it without flooding the output.
    ASSERT_EQ(stripSurroundingWhiteSpace(s), s.substr(first, last - first)) << "case " << i;
  }
}

TEST(Truncate, TableOfLimits) {
  const std::string s300 = sample(300);
  const std::string s10 = sample(10);
  // The limit arrives as text, and every expected value follows one rule: with half = limit / 2, a
  // text longer than the limit becomes its first half characters, " ... " and its last half + 1.
  // For the default of 250, half is 125 and the tail is the last 126 of 300 characters, from index
  // 174.
  struct Case {
    char const* what;
    std::string text;
    std::string limit;
    std::string expected;
  } const cases[] = {
      {"default limit", s300, "", s300.substr(0, 125) + " ... " + s300.substr(300 - 126)},
      {"exactly the default", sample(250), "", sample(250)},
      {"one over the default", sample(251), "", sample(125) + " ... " + sample(251).substr(125)},
      {"letters fall back to 250", s300, "abc", s300.substr(0, 125) + " ... " + s300.substr(174)},
      {"too large falls back to 250", s300, "99999999999999999999999",
       s300.substr(0, 125) + " ... " + s300.substr(174)},
      {"limit 0", "hello", "0", " ... o"},
      {"limit 0, one character", "h", "0", " ... h"},
      {"limit 0, empty text", "", "0", ""},
      {"odd limit", s10, "5", "ab ... hij"},
      {"even limit", s10, "4", "ab ... hij"},
      {"limit one below the length", s10, "9", "abcd ... fghij"},
      {"limit equal to the length", s10, "10", s10},
      {"leading white space, trailing text", s10, " \t5 apples", "ab ... hij"},
      {"negative: no shortening", s300, "-1", s300},
  };
  // Worked: s10 with limit 9 gives half 4, so "abcd" + " ... " + the last five, "fghij"; limit 0
  // keeps just the last character, as in " ... o". An empty limit, letters or a number too large
  // to read fall back to 250, leading white space is skipped and text after the digits ignored,
  // and a negative limit leaves the text whole.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(truncate(c.text, c.limit), c.expected);
  }
}

TEST(Truncate, ShortenedTextKeepsHeadAndLongerTail) {
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string s = sample(length);
    for (std::size_t limit = 0; limit <= 45; ++limit) {
      SCOPED_TRACE("length " + std::to_string(length) + ", limit " + std::to_string(limit));
      const std::string result = truncate(s, std::to_string(limit));
      // A text no longer than the limit is returned as it is; this also covers limit 0 with the
      // empty text.
      if (limit >= length) {
        EXPECT_EQ(result, s);
        continue;
      }
      const std::size_t half = limit / 2;
      // Head of half, five-character marker and tail of half + 1 sum to 2 * half + 6; limits 4 and
      // 5 both have half 2, so they give the same 10-character result, as in the table above.
      ASSERT_EQ(result.size(), 2 * half + 6);
      EXPECT_EQ(result.substr(0, half), s.substr(0, half));
      EXPECT_EQ(result.substr(half, 5), " ... ");
      // The tail starts at length - half - 1, one character longer than the head; for length 10
      // and limit 5 it is "hij".
      EXPECT_EQ(result.substr(half + 5), s.substr(length - half - 1));
    }
  }
}

// Backslash counts as a separator like '/', trailing separators are dropped before the last
// component is taken, a path made only of separators gives "/" and the empty path gives "."; a
// prefix such as "c:" is just part of an earlier component.
TEST(Basename, TableOfPaths) {
  struct Case {
    std::string path;
    std::string expected;
  } const cases[] = {
      {"", "."},        {"/\\//", "/"},         {"\\", "/"},
      {"/", "/"},       {"dir/file//", "file"}, {"dir\\file\\\\", "file"},
      {"a\\b", "b"},    {"a/b\\c", "c"},        {"c:\\models\\Quad/", "Quad"},
      {"name", "name"}, {"/usr/lib", "lib"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(basename(c.path), c.expected);
  }
}

TEST(Basename, AgreesWithPosixForSlashOnlyPaths) {
  // Hand-picked edge cases, then 3000 random paths of up to 8 characters over a, b, '/' and '.',
  // drawn with the fixed seed 11; only '/' appears, since POSIX treats a backslash as an ordinary
  // character.
  std::vector<std::string> paths = {"",    "/",     "//", "///", "//a", "a//",    "/a/",
                                    "a/b", "/a/b/", "a",  "./a", "../", "a/./b//"};
  char const alphabet[] = {'a', 'b', '/', '.'};
  std::mt19937 random(11);
  for (int i = 0; i < 3000; ++i) {
    std::string s(std::uniform_int_distribution<std::size_t>(0, 8)(random), ' ');
    for (char& c : s) c = alphabet[std::uniform_int_distribution<int>(0, 3)(random)];
    paths.push_back(s);
  }
  for (std::string const& path : paths) {
    std::vector<char> scratch(path.begin(), path.end());  // the XPG call may write into it
    scratch.push_back('\0');
    const std::string posix = __xpg_basename(scratch.data());
    ASSERT_EQ(basename(path), posix) << "path \"" << path << "\"";
  }
}

// Runs f and checks that it throws exactly E with the message.
template <class E>
void expectThrowsExactly(std::function<void()> const& f, std::string const& message) {
  // Catching by reference to std::exception and comparing typeid of that reference checks the
  // dynamic type, so a subclass of E fails; an exception not derived from std::exception leaves
  // the helper and is reported by the test framework.
  try {
    f();
    // Reached only when f returns normally.
    ADD_FAILURE() << "no exception";
  } catch (std::exception const& e) {
    EXPECT_EQ(typeid(e), typeid(E)) << typeid(e).name();
    EXPECT_EQ(std::string(e.what()), message);
  }
}

TEST(GetEnv, ValuesAndExceptions) {
  // The last argument 1 overwrites any value left from an earlier run, and unsetenv makes sure the
  // third name is absent however the test was started.
  ASSERT_EQ(setenv("TESSIK_TEST_EMPTY", "", 1), 0);
  ASSERT_EQ(setenv("TESSIK_TEST_VALUE", " a b=c ", 1), 0);
  ASSERT_EQ(unsetenv("TESSIK_TEST_UNSET"), 0);

  EXPECT_EQ(getEnv("TESSIK_TEST_EMPTY"), "");
  // The value comes back exactly as stored, spaces and '=' included, and an empty value is not an
  // error.
  EXPECT_EQ(getEnv("TESSIK_TEST_VALUE"), " a b=c ");
  // An empty name and an unset variable are told apart by exception type, invalid_argument versus
  // runtime_error, as well as by message.
  expectThrowsExactly<std::invalid_argument>([] { getEnv(""); }, "empty environment variable");
  expectThrowsExactly<std::runtime_error>([] { getEnv("TESSIK_TEST_UNSET"); }, "missing environment variable");
}

TEST(DynLibTest, OpenFailsQuietlyThenOpensAfterThePathChanges) {
  DynLib lib;
  EXPECT_EQ(lib.handle, nullptr);
  lib.path = "/nonexistent/libtessik_missing.so";
  std::ostringstream captured;
  {
    // Standard error is captured only around the open, so the check below sees exactly what
    // openDynLib wrote.
    BufferSwap capture(std::cerr, captured.rdbuf());
    lib.openDynLib();
  }
  EXPECT_EQ(lib.handle, nullptr);
  EXPECT_NE(dlerror(), nullptr);  // the reason is left with the loader
  EXPECT_EQ(captured.str(), "");

  // The same object is reused: after the failed attempt, a new path and a second open succeed.
  lib.path = "libm.so.6";
  lib.openDynLib();
  ASSERT_NE(lib.handle, nullptr);
  void* cosine = lib.getSymbol("cos");
  ASSERT_NE(cosine, nullptr);
  // cos(0.0) is exactly 1.0, so the exact comparison is sound and shows the symbol really is the
  // cosine function.
  EXPECT_EQ(reinterpret_cast<double (*)(double)>(cosine)(0.0), 1.0);
  EXPECT_EQ(lib.getSymbol("tessik_no_such_symbol"), nullptr);

  // Closing resets handle to null, which the second close relies on to do nothing.
  lib.closeDynLib();
  EXPECT_EQ(lib.handle, nullptr);
  lib.closeDynLib();  // nothing open: no effect
  EXPECT_EQ(lib.handle, nullptr);
}

TEST(DynLibTest, ReopenClosesFirst) {
  // A library the test program does not load by itself, so that its
  // unloading can be seen.
  char const* const path = "libresolv.so.2";
  // RTLD_NOLOAD returns a handle only when the library is already loaded, and then adds a
  // reference, so the handle is closed straight away to leave the count as it was.
  auto loaded = [path] {
    void* h = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (h != nullptr) dlclose(h);
    return h != nullptr;
  };
  // If something else already holds the library, the final close could not unload it and the test
  // would prove nothing.
  if (loaded()) GTEST_SKIP() << path << " is already part of the process";

  // Control: two opens and one close keep it loaded, so the check below can
  // tell whether the reopen closed.
  void* first = dlopen(path, RTLD_NOW);
  void* second = dlopen(path, RTLD_NOW);
  ASSERT_NE(first, nullptr);
  dlclose(second);
  EXPECT_TRUE(loaded());
  dlclose(first);
  ASSERT_FALSE(loaded());

  DynLib lib{path};
  lib.openDynLib();
  ASSERT_NE(lib.handle, nullptr);
  // Two opens on one DynLib, then one close: had the second open kept the first handle, the
  // library would stay loaded as in the control above and loaded() would be true at the end.
  lib.openDynLib();
  ASSERT_NE(lib.handle, nullptr);
  // res_query is a resolver function, so a non-null result shows the reopened handle is usable.
  EXPECT_NE(lib.getSymbol("res_query"), nullptr);
  lib.closeDynLib();
  EXPECT_FALSE(loaded());
}

// A default-built DynLib has a null handle, and getSymbol with it searches what is already loaded
// into the process: a C library function, a C++ function given in mangled form, and a name that
// exists nowhere.
TEST(DynLibTest, NullHandleLooksUpTheGlobalScope) {
  const DynLib lib;
  EXPECT_NE(lib.getSymbol("printf"), nullptr);
  EXPECT_NE(lib.getSymbol("_Z6getEnvNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"), nullptr);
  EXPECT_EQ(lib.getSymbol("tessik_no_such_symbol"), nullptr);
}

class DynLibCwd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the directory apart from other test programs running at the same time.
    root_ = fs::temp_directory_path() / ("tessik_cwd_" + std::to_string(getpid()));
    fs::create_directories(root_);
  }
  void TearDown() override {
    // Moves back to the starting directory before deleting root_, which also takes the process out
    // of the directory removed in the second test.
    fs::current_path(start_);
    fs::remove_all(root_);
  }

  // cwd() with standard error captured into errors_.
  std::string cwd() {
    BufferSwap capture(std::cerr, errors_.rdbuf());
    // A fresh DynLib for each call; the capture of standard error ends when this returns.
    return DynLib{}.cwd();
  }

  // Initialised when the fixture is built, before SetUp and before any test changes directory.
  const fs::path start_ = fs::current_path();
  fs::path root_;
  std::ostringstream errors_;
};

TEST_F(DynLibCwd, ShortAndLongDirectories) {
  EXPECT_EQ(cwd(), fs::current_path().string());

  // Appends 200-character components, each short enough to be one directory name, until the path
  // passes 1500 characters; cwd() must then return the long path in full and write nothing to
  // standard error.
  fs::path deep = root_;
  while (deep.string().size() <= 1500) deep /= std::string(200, 'd');
  fs::create_directories(deep);
  fs::current_path(deep);
  const std::string inDeep = cwd();
  EXPECT_GT(inDeep.size(), 1500u);
  EXPECT_EQ(inDeep, fs::current_path().string());
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(DynLibCwd, RemovedDirectoryGivesTheMessageAndEmpty) {
  const fs::path gone = root_ / "gone";
  fs::create_directories(gone);
  fs::current_path(gone);
  // The process stays inside the removed directory, so getcwd fails; cwd() is expected to print
  // the fixed message below and return the empty string.
  fs::remove(gone);
  EXPECT_EQ(cwd(), "");
  EXPECT_EQ(errors_.str(), "ERROR: PATH_MAX is insufficient for getcwd()\n");
}

// Finishing at all is the check: a count of 2^63 or more slept as milliseconds would never end, so
// these calls must return at once, and 0 and 1 must return as well.
TEST(DelayTest, ZeroAndCountsReadAsNegativeReturn) {
  Delay::msecDelay(0);
  Delay::msecDelay(1);
  Delay::msecDelay(std::uint64_t{1} << 63);
  Delay::msecDelay(UINT64_MAX);
}

TEST(AskToContinue, PromptsAndConsumesOneLine) {
  std::istringstream input("first line\nsecond\n");
  std::ostringstream errors;
  {
    BufferSwap in(std::cin, input.rdbuf());
    BufferSwap err(std::cerr, errors.rdbuf());
    // The prompt goes to standard error without a newline and one line is read from standard
    // input; both guards put the buffers back before the checks.
    ask_to_continue();
  }
  EXPECT_EQ(errors.str(), "Press <Enter> to continue...");
  std::string next;
  // What remains in the input shows that only the first line was taken.
  std::getline(input, next);
  EXPECT_EQ(next, "second");
}

}  // namespace
