#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast notification. Listeners added or removed while it is being invoked take
// effect from the next Invoke; a listener removed during an Invoke is not called after it.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a token for Remove.
  int Add(Listener listener) {
    int token = nextToken_++;
    listeners_.push_back({token, std::make_shared<Listener>(std::move(listener))});
    return token;
  }
  void Remove(int token) {
    std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }
  size_t Size() const { return listeners_.size(); }

  // Calls every listener in the order added.
  void Invoke(Args... args) {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) {
      if (!Contains(entry.token)) continue;
      (*entry.listener)(args...);
    }
  }

 private:
  struct Entry {
    int token;
    std::shared_ptr<Listener> listener;
  };
  bool Contains(int token) const {
    for (const Entry& e : listeners_)
      if (e.token == token) return true;
    return false;
  }
  std::vector<Entry> listeners_;
  int nextToken_ = 1;
};

}  // namespace engine
