// A small program that uses libtessik only through its public headers:
// debug lines, publish/subscribe, labelled input, string helpers.
// Its standard output is compared with demo.expected by the test suite.
#include <iostream>
#include <sstream>
#include <string>

#include <tessik/Debug.h>
#include <tessik/Insertable.h>
#include <tessik/Notifier.h>
#include <tessik/PubSub.h>
#include <tessik/basename.h>
#include <tessik/label.h>
#include <tessik/stringUtil.h>
#include <tessik/truncate.h>

namespace {

// A setting that prints itself as "name: value".
class Setting : public Publisher, public Insertable {
 public:
  Setting(std::string name, double value) : name_(std::move(name)), value_(value) {}
  void set(double value) {
    value_ = value;
    notify();
  }
  void insert(std::ostream& os) const override { os << name_ << ": " << value_; }
  std::string const& name() const { return name_; }
  double value() const { return value_; }

 private:
  std::string name_;
  double value_;
};

// Echoes every change of the settings it follows and hands it to the JSON hook.
class Echo : public Subscriber {
 public:
  void receive(Publisher& publisher) override {
    auto& setting = dynamic_cast<Setting&>(publisher);
    std::cout << setting << "\n";
    NotifierJSONHandler::handler_(setting.name(), setting.value());
  }
};

}  // namespace

int main(int argc, char** argv) {
  Debug::init(argc, argv, true);

  std::istringstream lines("# debug lines\n% timer\n% JSON: 200\n% Table\n$ Table\n");
  Debug::readAllDebugNames(lines);
  std::cout << "debug names:\n";
  Debug::printLineList(std::cout);
  std::cout << "debugging(\"timer\") = " << Debug::debugging("timer") << "\n";

  NotifierJSONHandler::handler_ = [](std::string name, nlohmann::json const& value) {
    std::cout << "json " << name << " = " << value.dump() << "\n";
  };
  Setting flux("Flux Scale", 1.0), visc("Viscosity Scale", 2.0);
  Echo echo;
  echo.subscribe(flux);
  echo.subscribe(visc);
  flux.set(0.25);
  visc.set(-3);
  NotifierJSONHandler::handler_ = doNothing;

  std::istringstream saved("header\nCurve Size: 3\nCurve Points:\n1 2 3\n");
  saved.seekg(20);
  int size = 0;
  saved >> expect("Curve Size: ") >> size;
  std::cout << "Curve Size read back: " << size << "\n";
  saved >> expect("Missing: ");
  std::cout << "missing label leaves fail and bad: " << saved.fail() << saved.bad() << "\n";

  std::cout << toUpper("Duke") << " " << toLower("DUKE") << " [" << stripSurroundingWhiteSpace("\t Unbounded \n")
            << "]\n";
  std::cout << truncate(std::string("abcdefghij"), "5") << "\n";
  std::cout << basename(std::string("models/Theory/Quad//")) << " " << basename(std::string("")) << "\n";
  return 0;
}
