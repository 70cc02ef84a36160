// Notifier widgets: a notifier (a named setting) shown in the host's panel
// toolkit, kept in step with it both ways.
//
// NotifierWidget<T, Aux, Cast> subscribes to the notifier and owns one
// toolkit widget (Aux) per value of the notifier, widget i showing value i
// through Cast:
//   Cast<T, int>                      enumeration value <-> choice index
//   Id<double>                        number <-> the entry's number
//   BitsetConverter<CurveAttributes>  five switches <-> toggle mask; from
//                                     the widget only the low five bits
//                                     (mask 0x1f) are kept
// A Cast's fromWidget(shown, value) stores what the widget shows into the
// value and says whether it could: a choice index outside the enumeration
// (FLTK's -1 for "none") is refused and leaves the value as it was.
//
// A change in a widget (its changed_proc) runs updateNotifier: every value
// is read back from every widget (not only from the one that changed),
// stored, and the notifier is notified once; its subscribers run in
// subscription order (echo, JSON, info, the objects that depend on the
// setting) and this widget, subscribed after them, shows the stored values
// again.  A change from elsewhere reaches receive, which runs updateWidgets;
// that never notifies, so there is no loop.  The number entries commit only
// values that may be set, checked before anything is stored, echoed or
// logged: every entry must read whole as a finite number, else
//     WARNING: <name>: cannot read <element name> = "<text>": <reason>
// (reason "not a number", "out of range" or "not finite"; the first such
// entry is named), and the values must pass the check registered for the
// notifier's values (SettingCheck.h), else
//     WARNING: <name>: cannot set the entries: <the check's reason>
// Either refusal is written by LineReport::refuse (standard error, where
// the GUI also shows it); nothing is stored or notified and the entries
// keep what was typed, for correction, so that a user also sets a triple
// that is not in use entry by entry and the last entry commits them all.
// A notification of the notifier shows its values in the entries again.
//
// Construction: the base subscribes to the notifier (so the widget is the
// notifier's newest subscriber), the builder makes the widgets in the
// group in index order and then updateWidgets runs once; an exception
// destroys what was built and ends the subscription.  Destruction destroys
// the widgets in index order (each leaves its group), then ends the
// subscription.  The notifier must outlive the widget, whose widgets view
// the notifier's values.
//
// Builders and labels:
//   NotifierChoice<T, 0>           one choice per value over
//                                  pruned(EnumIO<T>::enum_names()), made
//                                  with the label "<name>: " and relabelled
//                                  "<element name i>: " (a bundle's one
//                                  element name is its name)
//   NotifierNumberEntry<double, Fl_Float_Input, 0>
//                                  one entry per value, made with an empty
//                                  label and GUI::default_max_n_digits
//                                  digits, relabelled "<element name i>"
//   NotifierToggleGeneral<CurveAttributes, BitsetConverter<...>>
//                                  one toggle set in slot 0 with the
//                                  element names as switch names, labelled
//                                  "" when there are fewer than two names,
//                                  else "<name>: "; a notifier without
//                                  values is refused (std::invalid_argument)
// A relabel whose element name is missing uses the notifier's name.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <FL/Fl_Float_Input.H>

#include <tessik/Check.h>
#include <tessik/PubSub.h>
#include <tessik/stringUtil.h>
#include "commands/LineReport.h"
#include "commands/SettingCheck.h"
#include "enum/EnumIO.h"
#include "framework/settings/CurveAttributes.h"
#include "grafon/widgets/ChoiceWidget.h"
#include "grafon/widgets/GUI.h"
#include "grafon/widgets/NumberEntryWidget.h"
#include "grafon/widgets/Pruned.h"
#include "grafon/widgets/ToggleWidget.h"
#include "grafon/widgets/WidgetGroup.h"
#include "notifier/Notifier.h"

template <class T, class Shown>
struct Cast;

template <NamedEnum T>
struct Cast<T, int> {
  static int toWidget(const T& value) { return static_cast<int>(enumIndex(value)); }
  static bool fromWidget(int index, T& value) {
    if (index < 0 || static_cast<std::size_t>(index) >= EnumIO<T>::enum_names().size()) return false;
    value = static_cast<T>(index);
    return true;
  }
};

template <class T>
struct Id {
  static T toWidget(const T& value) { return value; }
  static bool fromWidget(const T& shown, T& value) {
    value = shown;
    return true;
  }
};

template <class T>
struct BitsetConverter;

template <>
struct BitsetConverter<CurveAttributes> {
  static unsigned toWidget(CurveAttributes const& value) { return static_cast<unsigned>(value.to_ulong()); }
  static bool fromWidget(unsigned mask, CurveAttributes& value) {
    value = CurveAttributes(mask & CurveAttributes::mask);
    return true;
  }
};

template <class T, class Aux, class C>
class NotifierWidget : public Subscriber {
 public:
  NotifierWidget(NotifierWidget const&) = delete;
  NotifierWidget& operator=(NotifierWidget const&) = delete;

  ~NotifierWidget() override {
    for (std::unique_ptr<Aux>& widget : widgets_) widget.reset();
  }

  std::string subscriberId() const override { return notifier_.name() + " Widget"; }

  void receive(Publisher&) override { updateWidgets(); }

  virtual void updateNotifier() {
    for (std::size_t i = 0; i < count_; ++i)
      if (widgets_[i]) C::fromWidget(widgets_[i]->value(), values_[i]);
    notifier_.notify();
  }

  virtual void updateWidgets() {
    for (std::size_t i = 0; i < count_; ++i)
      if (widgets_[i]) widgets_[i]->value(C::toWidget(values_[i]));
  }

  // At least count() values.
  virtual void setValues(std::span<const T> values) {
    TESSIK_CHECK(values.size() >= count_, "setValues is given a value for every value of the notifier");
    for (std::size_t i = 0; i < count_; ++i) values_[i] = values[i];
    notifier_.notify();
  }

  Notifier<T>& notifier() const { return notifier_; }
  std::size_t count() const { return count_; }
  // Widget i, or null for a slot without one.
  Aux* widget(std::size_t i) const { return widgets_.at(i).get(); }

 protected:
  explicit NotifierWidget(Notifier<T>& notifier)
      : notifier_(notifier), count_(notifier.size()), values_(notifier.values()), widgets_(count_) {
    subscribe(notifier_);
  }

  // Element name i, or the notifier's name when there is none.
  std::string elementName(std::size_t i) const {
    std::vector<std::string> const& names = notifier_.elementNames();
    return i < names.size() ? names[i] : notifier_.name();
  }

  Notifier<T>& notifier_;
  std::size_t count_;
  std::span<T> values_;
  std::vector<std::unique_ptr<Aux>> widgets_;
};

namespace grafon {

// Choices.

template <class T>
class NotifierChoiceAux;

template <class T, int Variant = 0>
class NotifierChoiceWidget : public NotifierWidget<T, NotifierChoiceAux<T>, Cast<T, int>> {
 protected:
  using NotifierWidget<T, NotifierChoiceAux<T>, Cast<T, int>>::NotifierWidget;
};

template <class T>
class NotifierChoiceAux : public ChoiceWidget {
 public:
  using Owner = NotifierWidget<T, NotifierChoiceAux<T>, Cast<T, int>>;

  NotifierChoiceAux(WidgetGroup& group, Owner& owner, std::vector<std::string> const& names)
      : ChoiceWidget(group, names, owner.notifier().name() + ": "), owner_(owner) {}

  void changed_proc() override { owner_.updateNotifier(); }

 private:
  Owner& owner_;
};

template <class T, int Variant = 0>
class NotifierChoice : public NotifierChoiceWidget<T, Variant> {
 public:
  NotifierChoice(WidgetGroup& group, Notifier<T>& notifier) : NotifierChoiceWidget<T, Variant>(notifier) {
    const std::vector<std::string> names = pruned(EnumIO<T>::enum_names());
    for (std::size_t i = 0; i < this->count_; ++i) {
      this->widgets_[i] = std::make_unique<NotifierChoiceAux<T>>(group, *this, names);
      this->widgets_[i]->relabel(this->elementName(i) + ": ");
    }
    this->updateWidgets();
  }
};

// Number entries.

template <class T, class Input>
class NotifierNumberEntryAux;

template <class T, class Input, int Variant = 0>
class NotifierNumberEntryWidget : public NotifierWidget<T, NotifierNumberEntryAux<T, Input>, Id<T>> {
 public:
  using Base = NotifierWidget<T, NotifierNumberEntryAux<T, Input>, Id<T>>;

  // Stores the entries' values only when every entry reads as a finite
  // number and the values pass the notifier's setting check; else the
  // entries keep what they show and the refusal says why.
  void updateNotifier() override {
    std::vector<T> shown(this->values_.begin(), this->values_.end());
    for (std::size_t i = 0; i < this->count_; ++i) {
      if (!this->widgets_[i]) continue;
      const std::string text = this->widgets_[i]->valueText();
      if (const std::string reason = entryProblem(text, shown[i]); !reason.empty()) {
        LineReport::refuse(this->notifier_.name() + ": cannot read " + this->elementName(i) + " = \"" +
                           LineReport::shown(stripSurroundingWhiteSpace(text)) + "\": " + reason);
        return;
      }
    }
    if (const std::string refusal = SettingCheck<T>::refusal(this->values_.data(), shown); !refusal.empty()) {
      LineReport::refuse(this->notifier_.name() + ": cannot set the entries: " + refusal);
      return;
    }
    std::copy(shown.begin(), shown.end(), this->values_.begin());
    this->notifier_.notify();
  }

 private:
  // Why an entry's text is no value to set ("not a number", "out of range",
  // "not finite"), or "" with its number in value.
  static std::string entryProblem(std::string const& text, T& value) {
    const std::string number = stripSurroundingWhiteSpace(text);
    if (number.empty()) return "not a number";
    errno = 0;
    char* end = nullptr;
    const T read = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || std::isnan(read)) return "not a number";
    if (errno == ERANGE && std::isinf(read)) return "out of range";
    if (!std::isfinite(read)) return "not finite";
    value = read;
    return {};
  }

 protected:
  using Base::Base;
};

template <class T, class Input>
class NotifierNumberEntryAux : public NumberEntryWidget<T, Input> {
 public:
  using Owner = NotifierWidget<T, NotifierNumberEntryAux<T, Input>, Id<T>>;

  NotifierNumberEntryAux(Owner& owner, WidgetGroup& group)
      : NumberEntryWidget<T, Input>(group, "", GUI::default_max_n_digits), owner_(owner) {}

  void changed_proc() override { owner_.updateNotifier(); }

 private:
  Owner& owner_;
};

template <class T, class Input, int Variant = 0>
class NotifierNumberEntry : public NotifierNumberEntryWidget<T, Input, Variant> {
 public:
  NotifierNumberEntry(WidgetGroup& group, Notifier<T>& notifier)
      : NotifierNumberEntryWidget<T, Input, Variant>(notifier) {
    for (std::size_t i = 0; i < this->count_; ++i) {
      this->widgets_[i] = std::make_unique<NotifierNumberEntryAux<T, Input>>(*this, group);
      this->widgets_[i]->relabel(this->elementName(i));
    }
    this->updateWidgets();
  }
};

// Toggles.

template <class T, class C>
class NotifierToggleAux;

template <class T, class C>
class NotifierToggleWidget : public NotifierWidget<T, NotifierToggleAux<T, C>, C> {
 protected:
  using NotifierWidget<T, NotifierToggleAux<T, C>, C>::NotifierWidget;
};

template <class T, class C>
class NotifierToggleAux : public ToggleWidget {
 public:
  using Owner = NotifierWidget<T, NotifierToggleAux<T, C>, C>;

  NotifierToggleAux(WidgetGroup& group, Owner& owner, std::vector<std::string> const& names)
      : ToggleWidget(group, names, names.size() < 2 ? std::string() : owner.notifier().name() + ": ", true),
        owner_(owner) {}

  void changed_proc() override { owner_.updateNotifier(); }

 private:
  Owner& owner_;
};

template <class T, class C>
class NotifierToggleGeneral : public NotifierToggleWidget<T, C> {
 public:
  NotifierToggleGeneral(WidgetGroup& group, Notifier<T>& notifier) : NotifierToggleWidget<T, C>(notifier) {
    if (this->count_ == 0)
      throw std::invalid_argument("NotifierToggleGeneral: " + notifier.name() + " holds no value");
    this->widgets_[0] = std::make_unique<NotifierToggleAux<T, C>>(group, *this, notifier.elementNames());
    this->updateWidgets();
  }
};

}  // namespace grafon
