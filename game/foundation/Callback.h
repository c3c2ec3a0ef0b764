#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/foundation/TypeName.h"

// A multicast notification: holds any number of targets and calls them in the order they were
// added. Callback<> has no arguments; Callback<T>, Callback<T,U>, Callback<T,U,V> carry one to three.
// Copies share their target list until one of them adds a target (copy on write), so passing a
// completion around costs a reference count, and an empty callback costs nothing.
template <typename... Args>
class Callback {
 public:
  using Target = std::function<void(Args...)>;
  // Anything callable with the arguments, other than a Callback or null.
  template <typename F>
  static constexpr bool IsTarget = !std::is_same_v<std::decay_t<F>, Callback> &&
                                   !std::is_same_v<std::decay_t<F>, std::nullptr_t> && std::is_invocable_v<F&, Args...>;

  Callback() = default;
  Callback(std::nullptr_t) {}
  // A callback with one target; any callable of the right shape converts.
  template <typename F>
  requires IsTarget<F> Callback(F&& target) { Add(std::forward<F>(target)); }

  // Appends a target; an empty std::function is ignored.
  template <typename F>
  requires IsTarget<F> Callback& Add(F&& target) {
    Target wrapped(std::forward<F>(target));
    if (!wrapped) return *this;
    auto next = targets_ ? std::make_shared<std::vector<Target>>(*targets_) : std::make_shared<std::vector<Target>>();
    next->push_back(std::move(wrapped));
    targets_ = std::move(next);
    return *this;
  }
  // Appends every target of another callback, after this one's.
  Callback& Add(const Callback& other) {
    if (!other.targets_) return *this;
    if (!targets_) {
      targets_ = other.targets_;
      return *this;
    }
    auto next = std::make_shared<std::vector<Target>>(*targets_);
    next->insert(next->end(), other.targets_->begin(), other.targets_->end());
    targets_ = std::move(next);
    return *this;
  }
  template <typename F>
  requires IsTarget<F> Callback& operator+=(F&& target) { return Add(std::forward<F>(target)); }
  Callback& operator+=(const Callback& other) { return Add(other); }

  // Calls every target in order. Targets added while calling are called next time only.
  // An exception from a target stops the call and reaches the caller.
  void Invoke(Args... args) const {
    if (!targets_) return;
    const std::shared_ptr<const std::vector<Target>> snapshot = targets_;
    for (const Target& target : *snapshot) target(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

  // Whether there is no target.
  bool IsEmpty() const { return !targets_ || targets_->empty(); }
  explicit operator bool() const { return !IsEmpty(); }
  bool operator==(std::nullptr_t) const { return IsEmpty(); }
  // Number of targets.
  size_t Count() const { return targets_ ? targets_->size() : 0; }
  // Drops every target.
  void Clear() { targets_.reset(); }

  // The readable name of this shape: "Callback", "Callback<int>", "Callback<AdBase,AdEvent>".
  static std::string ShapeName() {
    if constexpr (sizeof...(Args) == 0) {
      return "Callback";
    } else {
      return "Callback<" + TypeNameList<Args...>() + ">";
    }
  }

 private:
  std::shared_ptr<const std::vector<Target>> targets_;
};

// Calls a callback when it has targets; reads like the game's "callback?.Invoke()".
template <typename... Args, typename... Given>
void InvokeIfSet(const Callback<Args...>& callback, Given&&... args) {
  if (callback) callback.Invoke(std::forward<Given>(args)...);
}
