// Redirection of the standard streams: each accessor captures its stream's
// buffer on its first call and keeps it for the life of the process.
#include <tessik/IO.h>

bool IO::init() {
  std::cout.setf(std::ios_base::unitbuf);
  stored_cin_rdbuf();
  stored_cout_rdbuf();
  stored_cerr_rdbuf();
  return true;
}

std::streambuf* IO::stored_cin_rdbuf() {
  static std::streambuf* const buffer = std::cin.rdbuf();
  return buffer;
}

std::streambuf* IO::stored_cout_rdbuf() {
  static std::streambuf* const buffer = std::cout.rdbuf();
  return buffer;
}

std::streambuf* IO::stored_cerr_rdbuf() {
  static std::streambuf* const buffer = std::cerr.rdbuf();
  return buffer;
}

void IO::redirect_input(std::ifstream const& file) { std::cin.rdbuf(file.rdbuf()); }

void IO::restore_input() { std::cin.rdbuf(stored_cin_rdbuf()); }

bool IO::inputIsSeekable() { return std::cin.rdbuf() != stored_cin_rdbuf(); }

void IO::redirect_ostream(std::ostream& os, std::ofstream const& file) { os.rdbuf(file.rdbuf()); }

void IO::restore_ostream(std::ostream& os) {
  if (&os == &std::cout)
    os.rdbuf(stored_cout_rdbuf());
  else
    os.rdbuf(stored_cerr_rdbuf());
}
