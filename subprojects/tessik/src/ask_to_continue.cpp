// Interactive pause: prompt on standard error, wait for a line of input.
#include <tessik/ask_to_continue.h>

#include <iostream>
#include <string>

void ask_to_continue() {
  std::cerr << "Press <Enter> to continue...";
  std::string line;
  std::getline(std::cin, line);
}
