// Every locus command's whole road against a vectorised numpy reference of
// the same locus at the same sample count, timed side by side in one run.
//
// The project's side is the road of bench_result_road (ResultRoad.h): the
// command line through the host's interpreter (make, draw, store), then the
// JSON table serialised as `nerin --json-table` writes it.  The reference
// side is locus_references.py, a persistent child process (Debian's
// /usr/bin/python3 with python3-numpy) that derives each locus from the
// quadratic flux alone: one JSON request per line on its standard input (the
// locus, the ten flux coefficients, the viscosity, the boxes, the sample
// count, the current point, the family, for the extension its source
// states), one JSON answer per line (its fastest of `referenceRuns`
// computations, timed by itself, and its points).  Each repetition of a
// benchmark first asks for the reference, then times the road, so the two
// sides alternate in the same run.
//
// Agreement, checked once per benchmark on the points the command stored
// (the JSON table, or the extension curves of the model) and failing the
// benchmark (SkipWithError) when they disagree:
//   - point for point, in order: every stored point equals the reference's
//     next one to `agreement` relative to max(1, |point|) in each compared
//     coordinate (coordinates and speed), and its signs text where the
//     reference gives one; the reference's points are all met;
//   - a stored point with no reference point is a classification's change
//     point (in the change-point list, or the point before it repeated) or
//     the reference state of a Hugoniot locus; the state pairs of those
//     satisfy the Rankine-Hugoniot condition, |(F(UR) - F(UL)) x (UR - UL)|
//     <= agreement (|F(UR) - F(UL)| + |F(UL)| + |F(UR)|) |UR - UL| (the
//     flux values scale the rounding of the jump), F the quadratic flux of
//     the law's ten coefficients (the same test bounds every stored point
//     of the unclassified Hugoniot locus);
//   - the inflection reference gives each point's family: the points of the
//     other family are not in the classified locus;
//   - an extension point whose source has two characteristic speeds equal
//     to rounding is loose: its speed, and so the point, is known to the
//     square root of the rounding only; it is compared to looseAgreement
//     and may be missing from the stored curve.
// Counters: "points" (stored), "numpy_ms" (the reference's fastest so far),
// "ratio" (project / numpy), "maxError" (the largest relative difference).
// At the end a table: command, project ms, numpy ms, ratio (fastest of
// each).
//
// Run (Release with debug info, the machine quiet):
//     build/models/Theory/Quad/quad_bench_locus_references --benchmark_repetitions=20
// LOCUS_REFERENCES_SCRIPT overrides the script's path (default: beside this
// file in the source tree); LOCUS_REFERENCES_PYTHON the interpreter.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ResultRoad.h"
#include "model/QuadModelResults.h"

#ifndef LOCUS_REFERENCES_SCRIPT
#define LOCUS_REFERENCES_SCRIPT "locus_references.py"
#endif

namespace {

using nlohmann::json;
using resultroad::Host;

// The relative difference below which a stored point agrees with the reference.
constexpr double agreement = 1e-11;
// The same for a point the reference marks loose: where the two characteristic
// speeds coincide to rounding they are known to its square root only.
constexpr double looseAgreement = 1e-6;
// Computations the reference times per request; it answers with the fastest.
constexpr int referenceRuns = 10;

// ------------------------------------------------------------ the child

class Reference {
 public:
  static Reference& instance() {
    static Reference reference;
    return reference;
  }

  json ask(json const& request) {
    if (!in_ || !out_) throw std::runtime_error("the reference process did not start");
    std::string const line = request.dump() + "\n";
    if (std::fwrite(line.data(), 1, line.size(), in_) != line.size() || std::fflush(in_) != 0)
      throw std::runtime_error("the reference process does not read");
    std::string reply;
    char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, out_)) {
      reply += buffer;
      if (!reply.empty() && reply.back() == '\n') break;
    }
    if (reply.empty()) throw std::runtime_error("the reference process gave no answer");
    json answer = json::parse(reply);
    if (answer.contains("error")) throw std::runtime_error("reference: " + answer["error"].get<std::string>());
    return answer;
  }

  ~Reference() {
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }

 private:
  Reference() {
    char const* script = std::getenv("LOCUS_REFERENCES_SCRIPT");
    char const* python = std::getenv("LOCUS_REFERENCES_PYTHON");
    std::string const scriptPath = script ? script : LOCUS_REFERENCES_SCRIPT;
    std::string const pythonPath = python ? python : "/usr/bin/python3";
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      execl(pythonPath.c_str(), pythonPath.c_str(), scriptPath.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    signal(SIGPIPE, SIG_IGN);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }

  pid_t pid_ = -1;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
};

// ------------------------------------------------------------ points

// A stored or reference point: its compared coordinates, its signs text
// ("" when none), whether it starts a curve.
struct Point {
  std::vector<double> x;
  std::string signs;
  bool loose = false;  // ill-conditioned: compared to looseAgreement, and may be missing
};

using Points = std::vector<Point>;

// The flux of the law's ten coefficients.
std::array<double, 2> flux(std::vector<double> const& p, double u, double v) {
  return {p[0] * u * u / 2 + p[1] * u * v + p[2] * v * v / 2 + p[3] * u + p[4] * v,
          p[5] * u * u / 2 + p[6] * u * v + p[7] * v * v / 2 + p[8] * u + p[9] * v};
}

// |(F(UR) - F(UL)) x (UR - UL)| / ((|F(UR) - F(UL)| + |F(UL)| + |F(UR)|) |UR - UL|), the flux
// values in the scale being that of the rounding of the jump; 0 for UL = UR.
double rankineHugoniotResidual(std::vector<double> const& p, double ul, double vl, double ur, double vr) {
  auto const fl = flux(p, ul, vl), fr = flux(p, ur, vr);
  double const df0 = fr[0] - fl[0], df1 = fr[1] - fl[1], du = ur - ul, dv = vr - vl;
  double const size =
      (std::hypot(df0, df1) + std::hypot(fl[0], fl[1]) + std::hypot(fr[0], fr[1])) * std::hypot(du, dv);
  return size > 0.0 ? std::fabs(df0 * dv - df1 * du) / size : 0.0;
}

double relativeDifference(Point const& a, Point const& b) {
  double scale = 1.0;
  for (double x : b.x) scale = std::max(scale, std::fabs(x));
  double worst = 0.0;
  for (std::size_t i = 0; i < a.x.size(); ++i) worst = std::max(worst, std::fabs(a.x[i] - b.x[i]) / scale);
  return worst;
}

bool samePoint(Point const& a, Point const& b) {
  if (a.x.size() != b.x.size()) return false;
  for (std::size_t i = 0; i < a.x.size(); ++i)
    if (a.x[i] != b.x[i]) return false;
  return true;
}

std::string pointText(Point const& p) {
  std::string text = "(";
  char number[32];
  for (std::size_t i = 0; i < p.x.size(); ++i) {
    std::snprintf(number, sizeof number, "%s%.17g", i ? ", " : "", p.x[i]);
    text += number;
  }
  return text + ")" + (p.signs.empty() ? "" : " " + p.signs);
}

// What the comparison found.
struct Agreement {
  std::size_t stored = 0;
  std::size_t looseSkipped = 0;
  double maxError = 0.0;
  std::string problem;  // empty when they agree
};

// The stored points (with their extras told by isExtra) against the
// reference's, in order.
Agreement compare(Points const& stored, Points const& reference, std::function<bool(Point const&)> const& isExtra,
                  std::function<double(Point const&)> const& residual) {
  Agreement a;
  a.stored = stored.size();
  std::size_t j = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    Point const& s = stored[i];
    while (j < reference.size() && reference[j].loose && !(relativeDifference(s, reference[j]) <= looseAgreement)) {
      ++j;  // a loose reference point the command did not store
      ++a.looseSkipped;
    }
    if (j < reference.size()) {
      double const d = relativeDifference(s, reference[j]);
      if (d <= (reference[j].loose ? looseAgreement : agreement)) {
        if (!reference[j].loose) a.maxError = std::max(a.maxError, d);
        if (!reference[j].signs.empty() && s.signs != reference[j].signs) {
          a.problem = "point " + std::to_string(i) + ": signs " + s.signs + ", reference " + reference[j].signs;
          return a;
        }
        ++j;
        continue;
      }
    }
    bool const repeated = i > 0 && samePoint(s, stored[i - 1]);
    if (repeated || isExtra(s)) {
      double const r = residual(s);
      if (!(r <= agreement)) {
        a.problem = "extra point " + std::to_string(i) + ": residual " + std::to_string(r);
        return a;
      }
      continue;
    }
    a.problem = "point " + std::to_string(i) + " of " + std::to_string(stored.size()) + " " + pointText(s) +
                ", reference " + std::to_string(j) + " of " + std::to_string(reference.size()) +
                (j < reference.size() ? " " + pointText(reference[j]) : std::string());
    return a;
  }
  while (j < reference.size() && reference[j].loose) {
    ++j;
    ++a.looseSkipped;
  }
  if (j != reference.size())
    a.problem = "the reference has " + std::to_string(reference.size()) + " points, " + std::to_string(j) + " met";
  return a;
}

// ------------------------------------------------------------ the loci

std::vector<double> vec(VecMat::DVec<2> const& v) { return {v.data_[0], v.data_[1]}; }

// The points of curves of JSON points: coords.data_ (or coords_.data_) and
// the shock speed where withSpeed.
Points jsonPoints(json const& curves, char const* coords, bool withSpeed, bool withSigns) {
  Points out;
  for (json const& curve : curves)
    for (json const& p : curve) {
      Point q;
      q.x = p[coords]["data_"].get<std::vector<double>>();
      if (withSpeed) q.x.push_back(p["shockSpeed"].get<double>());
      if (withSigns) q.signs = p["signs"].get<std::string>();
      out.push_back(std::move(q));
    }
  return out;
}

// The reference's points, the columns of each row kept (all when empty).
Points referencePoints(json const& answer, std::vector<std::size_t> const& columns,
                       std::optional<int> family = std::nullopt) {
  Points out;
  std::size_t k = 0;
  for (json const& curve : answer["curves"])
    for (json const& row : curve) {
      std::vector<double> const all = row.get<std::vector<double>>();
      std::size_t const index = k++;
      if (family && answer["family"][index].get<int>() != *family) continue;
      Point q;
      if (columns.empty())
        q.x = all;
      else
        for (std::size_t c : columns) q.x.push_back(all[c]);
      if (answer.contains("signs")) q.signs = answer["signs"][index].get<std::string>();
      if (answer.contains("loose")) q.loose = answer["loose"][index].get<bool>();
      out.push_back(std::move(q));
    }
  return out;
}

json const& storedValue() {
  static json const none;
  if (JSONTable::table().empty()) return none;
  return JSONTable::table().back().value();
}

struct Setting {
  Host& h;
  std::vector<double> params;
  json request(std::string const& locus) const {
    Nerin& host = h.host;
    return json{
        {"locus", locus},
        {"flux", std::vector<double>(params.begin(), params.begin() + 10)},
        {"viscosity", std::vector<double>(params.begin() + 10, params.end())},
        {"box", {host.grid().lower()[0], host.grid().lower()[1], host.grid().upper()[0], host.grid().upper()[1]}},
        {"boundary",
         {host.boundary().lower()[0], host.boundary().lower()[1], host.boundary().upper()[0],
          host.boundary().upper()[1]}},
        {"n", host.scales().n()},
        {"point", vec(host.currentPoint())},
        {"family", static_cast<int>(host.settings().inflectionFamily.value())},
        {"repeat", referenceRuns}};
  }
};

auto const never = [](Point const&) { return false; };
auto const noResidual = [](Point const&) { return 0.0; };

// Whether p is one of the change points (their coordinates and speed).
std::function<bool(Point const&)> inList(json const& changePoints, char const* coords) {
  Points const list = jsonPoints(json::array({changePoints}), coords, true, false);
  return [list](Point const& p) {
    return std::any_of(list.begin(), list.end(), [&](Point const& q) { return samePoint(p, q); });
  };
}

struct Locus {
  std::string line;                 // the command timed
  std::vector<std::string> before;  // run once first
  // The request, after the command has run once (the extension's sources).
  std::function<json(Setting const&)> request;
  // The stored points against the reference's answer.
  std::function<Agreement(Setting const&, json const& answer)> check;
};

json plainRequest(Setting const& s, std::string const& locus) { return s.request(locus); }

Agreement checkCoincidence(Setting const&, json const& answer) {
  return compare(jsonPoints(storedValue()["plCurve_"], "coords", true, false), referencePoints(answer, {}), never,
                 noResidual);
}

Agreement checkUnclassifiedInflection(Setting const&, json const& answer) {
  return compare(jsonPoints(storedValue()["plCurve_"], "coords_", false, false), referencePoints(answer, {0, 1, 2}),
                 never, noResidual);
}

Agreement checkInflection(Setting const& s, json const& answer) {
  json const& classification = storedValue()["classif_"];
  int const family = static_cast<int>(s.h.host.settings().inflectionFamily.value());
  return compare(jsonPoints(classification["plCurve_"], "coords", true, true), referencePoints(answer, {}, family),
                 inList(classification["changePointList_"], "coords"), noResidual);
}

Agreement checkUnclassifiedHugoniot(Setting const& s, json const& answer) {
  std::vector<double> const u0 = vec(s.h.host.currentPoint());
  std::vector<double> const p = s.params;
  Points const stored = jsonPoints(storedValue()["cCurve_"], "coords_", false, false);
  Agreement a = compare(stored, referencePoints(answer, {}), never, noResidual);
  for (Point const& q : stored)
    a.maxError = std::max(a.maxError, rankineHugoniotResidual(p, u0[0], u0[1], q.x[0], q.x[1]));
  if (a.problem.empty() && !(a.maxError <= agreement)) a.problem = "a stored point is off the Hugoniot locus";
  return a;
}

Agreement checkHugoniot(Setting const& s, json const& answer) {
  json const& classification = storedValue()["classification_"]["classif_"];
  std::vector<double> const u0 = vec(s.h.host.currentPoint());
  std::vector<double> const p = s.params;
  auto const changePoint = inList(classification["changePointList_"], "coords");
  auto const extra = [&](Point const& q) { return changePoint(q) || (q.x[0] == u0[0] && q.x[1] == u0[1]); };
  auto const residual = [&](Point const& q) { return rankineHugoniotResidual(p, u0[0], u0[1], q.x[0], q.x[1]); };
  return compare(jsonPoints(classification["plCurve_"], "coords", true, true), referencePoints(answer, {}), extra,
                 residual);
}

Agreement checkTransitional(Setting const& s, json const& answer) {
  json const& classification = storedValue()["classif_"]["classif_"];
  std::vector<double> const p = s.params;
  auto const residual = [&](Point const& q) { return rankineHugoniotResidual(p, q.x[0], q.x[1], q.x[2], q.x[3]); };
  return compare(jsonPoints(classification["plCurve_"], "coords", true, true), referencePoints(answer, {}),
                 inList(classification["changePointList_"], "coords"), residual);
}

QuadModelResults& results(Host& h) { return static_cast<QuadModelResults&>(h.model.modelResults(h.host)); }

json extensionRequest(Setting const& s) {
  json request = s.request("Sec. Bif. Extension");
  json sources = json::array();
  for (ExtensionCurve const& e : results(s.h).modelSecBifExtension().extensionCurves()) {
    json points = json::array();
    for (auto const& q : e.source().points()) points.push_back({q.data_[0], q.data_[1]});
    sources.push_back(std::move(points));
  }
  request["sources"] = std::move(sources);
  return request;
}

Agreement checkExtension(Setting const& s, json const& answer) {
  Points stored;
  for (ExtensionCurve const& e : results(s.h).modelSecBifExtension().extensionCurves())
    for (auto const& q : e.curve().points()) stored.push_back(Point{{q.data_[0], q.data_[1]}, ""});
  return compare(stored, referencePoints(answer, {}), never, noResidual);
}

char const* const currentPoint = resultroad::currentPoint;

std::vector<Locus> const loci = {
    {"Coincidence",
     {currentPoint},
     [](Setting const& s) { return plainRequest(s, "Coincidence"); },
     checkCoincidence},
    {"Inflection", {currentPoint}, [](Setting const& s) { return plainRequest(s, "Inflection"); }, checkInflection},
    {"Bogdanov-Takens",
     {currentPoint},
     [](Setting const& s) { return plainRequest(s, "Bogdanov-Takens"); },
     checkCoincidence},
    {"Unclassified Inflection",
     {currentPoint},
     [](Setting const& s) { return plainRequest(s, "Unclassified Inflection"); },
     checkUnclassifiedInflection},
    {"Unclassified Hugoniot",
     {currentPoint},
     [](Setting const& s) { return plainRequest(s, "Unclassified Hugoniot"); },
     checkUnclassifiedHugoniot},
    {"Hugoniot", {currentPoint}, [](Setting const& s) { return plainRequest(s, "Hugoniot"); }, checkHugoniot},
    {"Transitional Boundary Lines",
     {currentPoint},
     [](Setting const& s) { return plainRequest(s, "Transitional Boundary Lines"); },
     checkTransitional},
    {"Sec. Bif. Extension", {currentPoint, "Sec. Bif."}, extensionRequest, checkExtension},
};

// ------------------------------------------------------------ the runs

struct Row {
  double project = std::numeric_limits<double>::infinity();  // seconds, fastest iteration
  double numpy = std::numeric_limits<double>::infinity();    // seconds, fastest computation
  std::size_t points = 0;
  double maxError = 0.0;
  std::string problem;
};

// The rows in the order of the loci; printed when the program ends.
class Report {
 public:
  Row& row(std::string const& name) {
    if (!rows_.count(name)) order_.push_back(name);
    return rows_[name];
  }
  ~Report() {
    if (order_.empty()) return;
    std::printf("\n%-30s %12s %12s %8s %8s %10s\n", "command", "project ms", "numpy ms", "ratio", "points",
                "max error");
    for (std::string const& name : order_) {
      Row const& r = rows_[name];
      if (!r.problem.empty()) {
        std::printf("%-30s disagrees: %s\n", name.c_str(), r.problem.c_str());
        continue;
      }
      std::printf("%-30s %12.3f %12.3f %8.2f %8zu %10.2g\n", name.c_str(), r.project * 1e3, r.numpy * 1e3,
                  r.project / r.numpy, r.points, r.maxError);
    }
    std::fflush(stdout);
  }

 private:
  std::map<std::string, Row> rows_;
  std::vector<std::string> order_;
};

Report& report() {
  static Report r;
  return r;
}

void runLocus(benchmark::State& state, Locus const& locus) {
  Row& row = report().row(locus.line);
  resultroad::Silence silence;
  resultroad::clearTables();
  Host h;
  for (std::string const& line : locus.before) {
    if (!h.interpreter.runLine(line)) {
      state.SkipWithError(("refused: " + line).c_str());
      return;
    }
  }
  resultroad::clearTables();
  std::span<double const> const p = h.model.law().params();
  Setting const setting{h, std::vector<double>(p.begin(), p.end())};
  // The command once, untimed: the points to check and the extension's sources.
  if (!h.interpreter.runLine(locus.line)) {
    state.SkipWithError(("refused: " + locus.line).c_str());
    return;
  }
  json answer;
  try {
    answer = Reference::instance().ask(locus.request(setting));
  } catch (std::exception const& e) {
    state.SkipWithError(e.what());
    return;
  }
  Agreement const agreed = locus.check(setting, answer);
  row.points = agreed.stored;
  row.maxError = std::max(row.maxError, agreed.maxError);
  if (!agreed.problem.empty()) {
    row.problem = agreed.problem;
    state.SkipWithError(("disagrees with the reference: " + agreed.problem).c_str());
    return;
  }
  row.numpy = std::min(row.numpy, answer["seconds"].get<double>());
  resultroad::clearTables();
  for (auto _ : state) {
    auto const start = std::chrono::steady_clock::now();
    if (!h.interpreter.runLine(locus.line)) {
      state.SkipWithError(("refused: " + locus.line).c_str());
      break;
    }
    std::string const text = resultroad::serialisedTable();
    benchmark::DoNotOptimize(text.data());
    row.project =
        std::min(row.project, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    resultroad::clearTables();
    state.ResumeTiming();
  }
  state.counters["points"] = static_cast<double>(row.points);
  state.counters["numpy_ms"] = row.numpy * 1e3;
  state.counters["ratio"] = row.project / row.numpy;
  state.counters["maxError"] = row.maxError;
}

bool const registered = [] {
  report();  // constructed first, so destroyed (and printed) after the benchmarks' own output
  for (Locus const& locus : loci)
    benchmark::RegisterBenchmark(locus.line.c_str(), [&locus](benchmark::State& state) { runLocus(state, locus); })
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min",
                            [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  return true;
}();

}  // namespace
