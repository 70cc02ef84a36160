// Redirection of the standard streams to files and back.
//
// The initial buffers of std::cin, std::cout and std::cerr are captured on the
// first call of their accessors (IO::init captures all three); restores always
// return to those, so redirections do not nest.  The file streams stay owned by
// the caller and must outlive the redirection: restore before they close.
#pragma once

#include <fstream>
#include <iostream>

class IO {
 public:
  IO() = delete;

  // Sets unitbuf on std::cout and captures the three initial buffers.
  static bool init();

  static std::streambuf* stored_cin_rdbuf();
  static std::streambuf* stored_cout_rdbuf();
  static std::streambuf* stored_cerr_rdbuf();

  static void redirect_input(std::ifstream const& file);
  static void restore_input();
  // True while std::cin reads from another buffer than its initial one.
  static bool inputIsSeekable();

  static void redirect_ostream(std::ostream& os, std::ofstream const& file);
  // std::cout gets its initial buffer back; any other stream gets the initial
  // buffer of std::cerr.
  static void restore_ostream(std::ostream& os);
};
