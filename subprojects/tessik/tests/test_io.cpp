// Tests of the standard-stream redirection and of the text-I/O operators.
//
// The fixture records the standard streams' buffers before IO captures them
// and puts every stream back afterwards, so a failing test cannot leave a
// global stream pointing at a closed file.
#include <tessik/Extractable.h>
#include <tessik/IO.h>
#include <tessik/Insertable.h>
#include <tessik/label.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the whole file, newlines included, by iterating over its buffer.
std::string contents(fs::path const& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class IORedirection : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessik_io_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }

  // Puts all four standard streams back to the buffers seen when the fixture was built, whatever
  // IO changed, then removes the files; member initialisers run before SetUp, so these are the
  // buffers in place before any IO call in the test.
  void TearDown() override {
    std::cin.rdbuf(initialCin_);
    std::cout.rdbuf(initialCout_);
    std::cerr.rdbuf(initialCerr_);
    std::clog.rdbuf(initialClog_);
    fs::remove_all(dir_);
  }

  std::streambuf* const initialCin_ = std::cin.rdbuf();
  std::streambuf* const initialCout_ = std::cout.rdbuf();
  std::streambuf* const initialCerr_ = std::cerr.rdbuf();
  std::streambuf* const initialClog_ = std::clog.rdbuf();
  fs::path dir_;
};

TEST_F(IORedirection, InitCapturesTheInitialBuffersAndSetsUnitbuf) {
  EXPECT_TRUE(IO::init());
  EXPECT_TRUE(std::cout.flags() & std::ios_base::unitbuf);
  // The stored buffers equal the ones in place at init, which the fixture restores after every
  // test.
  EXPECT_EQ(IO::stored_cin_rdbuf(), initialCin_);
  EXPECT_EQ(IO::stored_cout_rdbuf(), initialCout_);
  EXPECT_EQ(IO::stored_cerr_rdbuf(), initialCerr_);
}

TEST_F(IORedirection, RedirectedInputIsSeekableUntilRestored) {
  // Before any redirection, standard input is not counted as seekable.
  EXPECT_FALSE(IO::inputIsSeekable());
  IO::init();
  const fs::path path = dir_ / "input.txt";
  std::ofstream(path) << "header\nvalue: 42\n";
  std::ifstream file(path);
  ASSERT_TRUE(file.is_open());

  IO::redirect_input(file);
  EXPECT_TRUE(IO::inputIsSeekable());
  // The file can be searched backwards: the label lies before the position.
  int value = 0;
  std::string word;
  // After "header", "value:" and 42 the position is past the label, so expect("header\n") has to
  // wrap to the start of the file; the word read next is then "value:" again.
  std::cin >> word >> word >> value >> expect("header\n") >> word;
  EXPECT_EQ(value, 42);
  EXPECT_EQ(word, "value:");

  IO::restore_input();
  EXPECT_FALSE(IO::inputIsSeekable());
  EXPECT_EQ(std::cin.rdbuf(), initialCin_);
}

TEST_F(IORedirection, OutputGoesToTheFileUntilRestored) {
  IO::init();
  const fs::path path = dir_ / "output.txt";
  {
    std::ofstream file(path);
    ASSERT_TRUE(file.is_open());
    IO::redirect_ostream(std::cout, file);
    std::cout << "into the file " << 7 << "\n";
    // restore_ostream runs while the file is still open, so cout never refers to a destroyed
    // buffer; the contents are read only after the ofstream has flushed and closed at the end of
    // the block.
    IO::restore_ostream(std::cout);
    EXPECT_EQ(std::cout.rdbuf(), initialCout_);
    std::cout << "[back on the console]\n";
  }
  EXPECT_EQ(contents(path), "into the file 7\n");
}

TEST_F(IORedirection, RedirectionsDoNotNest) {
  IO::init();
  std::ofstream first(dir_ / "first.txt");
  std::ofstream second(dir_ / "second.txt");
  IO::redirect_ostream(std::cerr, first);
  // A second redirect replaces the first without saving it, so one restore returns straight to the
  // initial buffer, not to first.
  IO::redirect_ostream(std::cerr, second);
  EXPECT_EQ(std::cerr.rdbuf(), second.rdbuf());
  IO::restore_ostream(std::cerr);
  EXPECT_EQ(std::cerr.rdbuf(), initialCerr_);
}

TEST_F(IORedirection, OtherStreamsAreRestoredToTheInitialErrorBuffer) {
  IO::init();
  std::ostringstream elsewhere;
  std::clog.rdbuf(elsewhere.rdbuf());
  // A stream other than the ones IO stored, here clog, is restored to the stored error buffer, not
  // to its own earlier buffer.
  IO::restore_ostream(std::clog);
  EXPECT_EQ(std::clog.rdbuf(), initialCerr_);

  // Even a stream that never wrote to the console.
  std::ostringstream sink;
  std::ostream other(sink.rdbuf());
  IO::restore_ostream(other);
  EXPECT_EQ(other.rdbuf(), initialCerr_);
}

// Records what the operators hand it; writes and reads nothing.
class Silent : public Insertable, public Extractable {
 public:
  // Counts calls and records the stream, so the test can see that the operators pass on the very
  // stream they were given; the fields are mutable because insert is const.
  void insert(std::ostream& os) const override {
    ++inserts;
    insertedInto = &os;
  }
  std::string const& search_string() const override { return name_; }
  void extract(std::istream& is) override {
    ++extracts;
    extractedFrom = &is;
  }

  mutable int inserts = 0;
  mutable std::ostream const* insertedInto = nullptr;
  int extracts = 0;
  std::istream const* extractedFrom = nullptr;

 private:
  std::string name_ = "Silent";
};

TEST(TextIO, OperatorsOnlyDispatch) {
  for (std::ios_base::iostate state : {std::ios_base::goodbit, std::ios_base::eofbit, std::ios_base::failbit,
                                       std::ios_base::badbit | std::ios_base::failbit}) {
    SCOPED_TRACE(static_cast<int>(state));
    Silent object;

    std::ostringstream os;
    os.setstate(state);
    // For every state, failed ones included, each operator calls the object exactly once, returns
    // the same stream and leaves its state and text as they were.
    EXPECT_EQ(&(os << object), &os);
    EXPECT_EQ(os.rdstate(), state);
    EXPECT_EQ(object.inserts, 1);
    EXPECT_EQ(object.insertedInto, &os);
    EXPECT_EQ(os.str(), "");

    std::istringstream is("Silent 1");
    is.setstate(state);
    EXPECT_EQ(&(is >> object), &is);
    EXPECT_EQ(is.rdstate(), state);
    EXPECT_EQ(object.extracts, 1);
    EXPECT_EQ(object.extractedFrom, &is);
    // 8 is the full length of "Silent 1".
    EXPECT_EQ(is.rdbuf()->in_avail(), 8);  // nothing consumed
  }
}

}  // namespace
