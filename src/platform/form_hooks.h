#pragma once
// Hooks through which tests watch and steer the program's windows. They have one owner,
// FormTestHooks(); a FormHooksGuard (every headless session holds one) puts back what was
// there before, so a failing assertion cannot leave a hook behind for the next test.
#include <functional>

struct SDL_Window;

namespace meldora {

class Form;

struct FormHooks {
  // Called whenever a form has started its modal loop (tests use it to act inside dialogs).
  std::function<void(Form&)> modalShown;
  // Called once a form's window exists, before the rest of the form is built (a test throws
  // from it to show that a form that fails half-way frees its window).
  std::function<void(SDL_Window*)> windowCreated;
};

inline FormHooks& FormTestHooks() {
  static FormHooks hooks;
  return hooks;
}

class FormHooksGuard {
 public:
  FormHooksGuard() : saved_(FormTestHooks()) {}
  ~FormHooksGuard() { FormTestHooks() = std::move(saved_); }
  FormHooksGuard(const FormHooksGuard&) = delete;
  FormHooksGuard& operator=(const FormHooksGuard&) = delete;
  FormHooks& operator*() const { return FormTestHooks(); }
  FormHooks* operator->() const { return &FormTestHooks(); }

 private:
  FormHooks saved_;
};

}  // namespace meldora
