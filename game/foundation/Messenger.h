#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/BroadcastException.h"
#include "game/foundation/Callback.h"
#include "game/foundation/ListenerException.h"

class MessengerHelper;

// The framework's string-keyed event bus. Listeners are called synchronously, in the order they
// were added; every listener and broadcast of one event name must share one argument shape.
// Main thread only.
class Messenger {
 public:
  // One event's listeners, combined into one multicast callback of the event's shape.
  struct Entry {
    bool hasCallback = false;
    std::type_index type = typeid(void);
    std::string typeName;
    std::shared_ptr<void> callback;  // a Callback<Args...> of `type`
  };

  // The scene object that empties the bus when it is disabled (at shutdown).
  static engine::Ref<MessengerHelper> messengerHelper;
  static std::map<std::string, Entry> eventTable;
  // Event names that survive Cleanup. Nothing adds to it.
  static std::vector<std::string> permanentMessages;

  // Registers a listener at the end of the event's list; ListenerException on a shape mismatch.
  // Give the argument types explicitly: AddListener<AdBase, AdEvent>(name, handler).
  template <typename... Args>
  static void AddListener(const std::string& eventType, std::type_identity_t<Callback<Args...>> handler) {
    EnsureSetUp();
    OnListenerAdding(eventType, typeid(Callback<Args...>), Callback<Args...>::ShapeName());
    Entry& entry = eventTable[eventType];
    if (entry.hasCallback) {
      static_cast<Callback<Args...>*>(entry.callback.get())->Add(handler);
    } else {
      entry.hasCallback = true;
      entry.type = typeid(Callback<Args...>);
      entry.typeName = Callback<Args...>::ShapeName();
      entry.callback = std::make_shared<Callback<Args...>>(std::move(handler));
    }
  }

  // Calls every listener of the event; nothing happens when nobody listens. BroadcastException
  // when the listeners have another shape. The argument types are those given explicitly, or
  // those of the arguments.
  template <typename... Args>
  static void Broadcast(const std::string& eventType, Args... args) {
    EnsureSetUp();
    if constexpr (sizeof...(Args) > 0) OnBroadcasting(eventType);
    auto it = eventTable.find(eventType);
    if (it == eventTable.end()) return;
    const Entry& entry = it->second;
    if (!entry.hasCallback || entry.type != std::type_index(typeid(Callback<Args...>))) {
      throw CreateBroadcastSignatureException(eventType);
    }
    // A copy: a listener may add listeners or clean the bus while this broadcast runs.
    const Callback<Args...> callback = *static_cast<const Callback<Args...>*>(entry.callback.get());
    callback.Invoke(std::move(args)...);
  }

  // Removes every event's listeners except those of permanent events.
  static void Cleanup();
  // The signature check of AddListener: makes an empty entry for a new name, throws on a mismatch.
  static void OnListenerAdding(const std::string& eventType, std::type_index listenerType,
                               const std::string& listenerTypeName);
  // Called at the start of each broadcast with arguments; does nothing.
  static void OnBroadcasting(const std::string& eventType);
  static BroadcastException CreateBroadcastSignatureException(const std::string& eventType);

 private:
  // The bus's set-up on first use: its helper object in the current scene.
  static void EnsureSetUp();
};
