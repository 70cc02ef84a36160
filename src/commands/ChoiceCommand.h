// ChoiceCommand<T>: reads a value owned elsewhere (a point, a corner of a
// box) from the argument text with T's stream reader.
//
// With the debug name "Command" set, the constructor writes to standard
// error
//     Entering ChoiceCommand constructor
//     T = <run-time type name of T>
//     val_ = <the current value>
//     Leaving ChoiceCommand constructor
// and execute() writes "Entering ChoiceCommand::execute()", "args = <args>"
// and "T = <type name>" before reading and "Leaving ChoiceCommand::execute()"
// after it (the name is asked again then, since the command may switch it).
#pragma once

#include <iostream>
#include <istream>
#include <string>
#include <typeinfo>

#include "commands/ExtractableCommand.h"
#include "tessik/Debug.h"

template <class T>
class ChoiceCommand : public ExtractableCommand {
 public:
  explicit ChoiceCommand(T& val) : val_(val) {
    if (Debug::debugging("Command")) {
      std::cerr << "Entering ChoiceCommand constructor\n"
                << "T = " << typeid(T).name() << "\n"
                << "val_ = " << val_ << "\n"
                << "Leaving ChoiceCommand constructor\n";
    }
  }
  ~ChoiceCommand() override = default;

  void execute(const std::string& args) override {
    if (Debug::debugging("Command")) {
      std::cerr << "Entering ChoiceCommand::execute()\n"
                << "args = " << args << "\n"
                << "T = " << typeid(T).name() << "\n";
    }
    ExtractableCommand::execute(args);
    if (Debug::debugging("Command")) std::cerr << "Leaving ChoiceCommand::execute()\n";
  }

  void extract(std::istream& is) override { is >> val_; }

 protected:
  T& val_;
};
