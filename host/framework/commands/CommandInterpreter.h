// CommandInterpreter: runs command lines against the host's factories.
//
// A line (its trailing carriage return dropped) is one of
//   - blank, or a comment: its first non-blank character is '#'; skipped;
//   - a debug-name line: it starts with "% " (add a name, optionally
//     followed by ": " and argument text) or "$ " (remove a name); handed
//     to Debug::parseDebugLine;
//   - a command: a name, alone or followed by a colon and argument text.
//     The name (blanks around it trimmed) is looked up in the host's
//     command factory, then its referenced command factory, then its
//     result factory.  A command runs with the text after the first colon,
//     exactly as written (possibly empty).  A result is made, drawn into
//     the host's source scene and kept in the host's products.  A name
//     found nowhere gets the command factory's default product, which
//     refuses the line; the run goes on.
//   A name that takes no arguments (a result of the result factory, or a
//   ResultCommand, RedrawCommand or ListenerCommand) given text after its
//   colon that is not blank is refused with
//       WARNING: <name>: takes no arguments
//   (the name in LineReport::shown's form) and nothing is made or run.
// An exception that leaves a command or result refuses the line with
// "WARNING: <name>: <message>" (or "WARNING: <name>: failed with an
// exception of unknown type" when it is no std::exception) and the run goes
// on.
//
// Echo: a line that ran and changed something is echoed once on standard
// output, as the line that does it again.  A setting command
// (EchoedSetting) writes its setting's own echo (the setting's text form);
// any other command or result writes "<name>" or "<name>: <text>" (its
// argument text stripped of surrounding blanks).  The settings a line
// changes as a consequence (the flux after a family triple, the current
// state after a locus) are not echoed while it runs (LineEcho), since the
// line makes them again; they are still reported to the JSON log.  So the
// echo of a run, run as a script, gives the same echo.  A refused line
// echoes nothing.
//
// A line is refused when it added to LineReport::refusals() while it ran.
// `run` with a source name locates each line's refusals as
// "<source>:<line number>" (lines count from 1).  While a line runs under a
// location, every other warning line written to std::cerr (by a solver, a
// locus, the law) gets the same "<location>: " in front (LocatedWarnings.h);
// such a warning does not refuse the line.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

class Command;
class Nerin;

class CommandInterpreter {
 public:
  explicit CommandInterpreter(Nerin& host) : host_(host) {}

  // Whether the line ran (was not refused).
  bool runLine(std::string line);
  // Every line of the stream, in order; returns how many were refused.
  // Without a source the lines keep the location in force.
  std::size_t run(std::istream& is, std::string const& source = {});

 private:
  void dispatch(std::string const& name, std::string const& args);
  void execute(Command& command, std::string const& name, std::string const& args);

  Nerin& host_;
};
