// The files nerin writes besides its standard streams: checked before the
// first line runs, and written so that a failed write loses nothing.
//
// Checks (checkOutputs), each refusal said on standard error:
//   - an output is a file of its own: not a script, the plug-in (which stays
//     mapped while the program runs), another output, or the regular file
//     standard output or standard error goes to, and no name ending in
//     ".nerin".  Two names are the same file when both denote one file:
//     the device and inode of an existing file, or, for a file not there
//     yet, the device and inode of its folder and its name in it (a name
//     through a folder that is not there, as "sub/../x", as it reads);
//   - it names a file: not a folder, and a name whose last part is empty,
//     "." or ".." names none;
//   - its folder exists, and a file can be made in it (a temporary file is
//     made and removed again), and an existing file is writable.
//
// Writing (replaceFile): the content goes to a temporary file beside the
// target (beside the file a symbolic link names), with the target's
// permissions, and is renamed over the target only when it is complete; a
// failed write removes the temporary file and leaves an earlier file whole.
// A target that exists and is no regular file (a device such as /dev/null,
// a pipe) is written in place.
//
// Every failed write is said one way, with the reason where the system gave
// one: "nerin: cannot write 'PATH': REASON" (cannotWrite).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct Options;

// False, after a message, when an output of the options, or one of the
// further outputs (a window picture, say), is refused as above.
bool checkOutputs(Options const& options, std::vector<std::string> const& furtherOutputs = {});

// The picture of a model window beside an output named `beside`: its stem,
// "-", the window's title up to its first ':' with each run of characters
// other than letters and digits made one '-', and the extension of `beside`
// ("run.svg" and "TORS Quad wave manifold: ..." give
// "run-TORS-Quad-wave-manifold.svg").
std::string windowPicturePath(std::string const& beside, std::string const& title);

// "nerin: cannot write 'PATH'", then ": " and the reason when error is not 0.
void cannotWrite(std::string const& path, int error);

// Writes `path` through `write`, which writes the whole content into the
// file it is given and returns 0, or the errno of its failure (EIO when the
// system gave none); the errno of the failure, 0 when the file is written.
int replaceFile(std::string const& path, std::function<int(std::string const& file)> const& write);

// replaceFile with a stream: `write` writes the content into it.
int replaceFileWithStream(std::string const& path, std::function<void(std::ostream&)> const& write);

// Both: false after cannotWrite when the file could not be written.
bool writeOutput(std::string const& path, std::function<void(std::ostream&)> const& write);
