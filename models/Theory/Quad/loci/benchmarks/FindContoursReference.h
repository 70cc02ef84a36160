// Benchmark support: scikit-image's find_contours as a child process
// (find_contours_reference.py beside this file, run by Debian's
// /usr/bin/python3), and the distance between two contours.
//
// FindContoursReference::instance() starts the script once per program, its
// requests on the child's standard input and its replies on its standard
// output (the protocol is the script's); a failure to start it, or a child
// that does not say "ready", leaves failure() non-empty and every request
// refused.  The child is told to quit when the program ends.
//
// farthest(points, polylines, grid): the largest distance from a point of
// the first set to the segments of the polylines, in cell diagonals of the
// grid: for each point, the nearest segment among those that pass through
// the 3 x 3 cells around it (a point with none there counts as infinitely
// far).  Two contours of one array agree at the grid's resolution when each
// one's points are within a cell diagonal of the other's polylines.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "numerics/basics/Grid.h"
#include "numerics/vecmat/FixedVector.h"

extern char** environ;

namespace findcontours {

using Point = VecMat::DVec<2>;
using Polyline = std::vector<Point>;

class FindContoursReference {
 public:
  static FindContoursReference& instance() {
    static FindContoursReference reference;
    return reference;
  }

  FindContoursReference(FindContoursReference const&) = delete;
  FindContoursReference& operator=(FindContoursReference const&) = delete;

  ~FindContoursReference() {
    if (to_) {
      std::fputs("quit\n", to_);
      std::fclose(to_);
    }
    if (from_) std::fclose(from_);
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }

  std::string const& failure() const { return failure_; }
  std::string const& version() const { return version_; }

  // The array to contour (rows x columns, row-major); the reply's relative
  // difference from the script's own computation of the locus function.
  double sendArray(std::string const& locus, std::uint64_t rows, std::uint64_t columns, double const* values) {
    if (!failure_.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::fprintf(to_, "array %s %llu %llu\n", locus.c_str(), static_cast<unsigned long long>(rows),
                 static_cast<unsigned long long>(columns));
    std::fwrite(values, sizeof(double), rows * columns, to_);
    std::istringstream reply(request(""));
    std::string ok;
    double difference = std::numeric_limits<double>::quiet_NaN();
    reply >> ok >> difference;
    return ok == "ok" ? difference : std::numeric_limits<double>::quiet_NaN();
  }

  // One timed find_contours of the last array: its seconds (NaN on failure).
  double time(std::size_t& polylines) {
    if (!failure_.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::istringstream reply(request("time\n"));
    double seconds = std::numeric_limits<double>::quiet_NaN();
    reply >> seconds >> polylines;
    return seconds;
  }

  // The polylines of the last find_contours, in array coordinates (row,
  // column).
  std::vector<Polyline> contours() {
    std::vector<Polyline> polylines;
    if (!failure_.empty()) return polylines;
    std::size_t count = 0;
    std::istringstream(request("contours\n")) >> count;
    for (std::size_t k = 0; k < count; ++k) {
      std::istringstream line(readLine());
      std::size_t m = 0;
      line >> m;
      Polyline polyline(m);
      for (Point& p : polyline) line >> p.data_[0] >> p.data_[1];
      polylines.push_back(std::move(polyline));
    }
    return polylines;
  }

 private:
  FindContoursReference() {
    std::signal(SIGPIPE, SIG_IGN);  // a child that died fails a request, not the program
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) {
      failure_ = "no pipes for the find_contours reference";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::string const python = "/usr/bin/python3", script = FIND_CONTOURS_REFERENCE;
    char* argv[] = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()), nullptr};
    int const spawned = posix_spawn(&child_, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
    if (spawned != 0) {
      child_ = 0;
      failure_ = "cannot run " + python;
      return;
    }
    std::string const ready = readLine();
    if (ready.rfind("ready ", 0) != 0) {
      failure_ = "the find_contours reference " + script + " did not start (python3-numpy and python3-skimage?)";
      return;
    }
    version_ = ready.substr(6);
  }

  std::string readLine() {
    std::string line;
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    return line;
  }

  std::string request(char const* text) {
    std::fputs(text, to_);
    std::fflush(to_);
    return readLine();
  }

  pid_t child_ = 0;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
  std::string failure_;
  std::string version_;
};

// The distance from p to the segment [a, b].
inline double segmentDistance(Point const& p, Point const& a, Point const& b) {
  double const dx = b.data_[0] - a.data_[0], dy = b.data_[1] - a.data_[1];
  double const px = p.data_[0] - a.data_[0], py = p.data_[1] - a.data_[1];
  double const length2 = dx * dx + dy * dy;
  double const t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(px - t * dx, py - t * dy);
}

inline double farthest(std::vector<Point> const& points, std::vector<Polyline> const& polylines,
                       Grid<2> const& grid) {
  Point const h = grid.spacing();
  auto cellOf = [&](Point const& p, std::size_t axis) {
    return static_cast<std::int64_t>(std::floor((p.data_[axis] - grid.lower().data_[axis]) / h.data_[axis]));
  };
  auto key = [](std::int64_t i, std::int64_t j) {
    return (static_cast<std::uint64_t>(i) << 32) ^ static_cast<std::uint64_t>(j & 0xffffffff);
  };
  struct Segment {
    Point a, b;
  };
  std::vector<Segment> segments;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
  auto add = [&](Point const& a, Point const& b) {
    for (std::int64_t i = std::min(cellOf(a, 0), cellOf(b, 0)); i <= std::max(cellOf(a, 0), cellOf(b, 0)); ++i)
      for (std::int64_t j = std::min(cellOf(a, 1), cellOf(b, 1)); j <= std::max(cellOf(a, 1), cellOf(b, 1)); ++j)
        cells[key(i, j)].push_back(segments.size());
    segments.push_back({a, b});
  };
  for (Polyline const& polyline : polylines) {
    if (polyline.size() == 1) add(polyline[0], polyline[0]);
    for (std::size_t k = 0; k + 1 < polyline.size(); ++k) add(polyline[k], polyline[k + 1]);
  }
  double const diagonal = std::hypot(h.data_[0], h.data_[1]);
  double worst = 0.0;
  for (Point const& p : points) {
    double nearest = std::numeric_limits<double>::infinity();
    std::int64_t const i = cellOf(p, 0), j = cellOf(p, 1);
    for (std::int64_t di = -1; di <= 1; ++di)
      for (std::int64_t dj = -1; dj <= 1; ++dj)
        if (auto const found = cells.find(key(i + di, j + dj)); found != cells.end())
          for (std::size_t s : found->second)
            nearest = std::min(nearest, segmentDistance(p, segments[s].a, segments[s].b));
    worst = std::max(worst, nearest / diagonal);
  }
  return worst;
}

}  // namespace findcontours
