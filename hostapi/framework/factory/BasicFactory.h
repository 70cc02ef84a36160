// BasicFactory<P, D, Pointer>: the registry of products behind the host's
// factories Factory<P, D> (unique ownership) and FactoryShared<P, D> (shared
// ownership).  creatorMap_ maps a name to a creator that makes a new product
// on every call.
//
// enroll<K>(name, args...) registers a creator that makes K(args...).  The
// creator keeps references to the arguments, never copies, so they must
// outlive the entry (temporaries cannot be enrolled).  Enrolment rule:
//   - a name already there: "WARNING: <kind><<type of P>>: duplicate product
//     '<name>'\n" on standard error; the first creator stays (no trace);
//   - else the creator is stored, and with the debug name "Factory" set
//     "<kind><P, D>::enroll(): name = '<name>', creatorMap_[name].target_type().name() = <creator type>\n"
//     is written to standard error (a leading '*' of the type name dropped).
// <kind> is "Factory" or "FactoryShared"; type names are the run-time type
// names of the platform ("7Command" for Command).
//
// names() lists the enrolled names sorted, enrolmentOrder() in the order
// they were enrolled, each with its enrolment number: one count for the
// whole process, so that the entries of several factories can be listed
// in the order they were enrolled.
//
// make(name) returns a new product of the creator enrolled under name, or a
// D made from the name when none is: the default product tells the user.
//
// nextEnrolmentNumber is defined in
// host/framework/factory/EnrolmentNumber.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <tessik/Debug.h>

// The next enrolment number of the process (1, 2, ...).
std::uint64_t nextEnrolmentNumber();

template <class P, class D, class Pointer>
class BasicFactory {
 public:
  using Creator = std::function<Pointer()>;

  BasicFactory(BasicFactory const&) = delete;
  BasicFactory& operator=(BasicFactory const&) = delete;

  template <class K, class... Args>
  void enroll(std::string const& name, Args&... args) {
    std::tuple<Args&...> bound{args...};
    enrollCreator(name, [bound]() -> Pointer {
      return std::apply([](Args&... a) -> Pointer { return makeProduct<K>(a...); }, bound);
    });
  }

  bool contains(std::string const& name) const { return creatorMap_.count(name) != 0; }

  Pointer make(std::string const& name) const {
    auto found = creatorMap_.find(name);
    if (found == creatorMap_.end()) return makeProduct<D>(name);
    return found->second();
  }

  // The enrolled names in their sorted order.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (auto const& entry : creatorMap_) result.push_back(entry.first);
    return result;
  }

  // The enrolled names in the order they were enrolled.
  std::vector<std::pair<std::uint64_t, std::string>> const& enrolmentOrder() const { return order_; }

  std::map<std::string, Creator> const& creatorMap() const { return creatorMap_; }

 protected:
  explicit BasicFactory(char const* kind) : kind_(kind) {}
  ~BasicFactory() = default;

 private:
  template <class K, class... Args>
  static Pointer makeProduct(Args&... args) {
    if constexpr (std::is_same_v<Pointer, std::shared_ptr<P>>)
      return std::make_shared<K>(args...);
    else
      return std::make_unique<K>(args...);
  }

  void enrollCreator(std::string const& name, Creator creator) {
    if (creatorMap_.count(name) != 0) {
      std::cerr << "WARNING: " << kind_ << "<" << typeid(P).name() << ">: "
                << "duplicate product '" << name << "'\n";
      return;
    }
    Creator& stored = creatorMap_[name] = std::move(creator);
    order_.emplace_back(nextEnrolmentNumber(), name);
    if (Debug::debugging("Factory")) {
      char const* typeName = stored.target_type().name();
      if (*typeName == '*') ++typeName;
      std::cerr << kind_ << "<P, D>::enroll(): name = '" << name
                << "', creatorMap_[name].target_type().name() = " << typeName << "\n";
    }
  }

  char const* kind_;
  std::map<std::string, Creator> creatorMap_;
  std::vector<std::pair<std::uint64_t, std::string>> order_;
};
