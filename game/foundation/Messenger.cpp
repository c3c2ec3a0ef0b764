#include "game/foundation/Messenger.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/foundation/MessengerHelper.h"
#include "game/foundation/SingletonRegistry.h"

engine::Ref<MessengerHelper> Messenger::messengerHelper;
std::map<std::string, Messenger::Entry> Messenger::eventTable;
std::vector<std::string> Messenger::permanentMessages;

namespace {
bool setUp = false;
engine::Ref<engine::Node> helperScene;  // root of the scene the helper was made in
}  // namespace

void Messenger::EnsureSetUp() {
  // A helper that went away with its whole scene is replaced in the next scene; one destroyed
  // while its scene runs on is not (the bus is shutting down).
  if (setUp && messengerHelper.IsDestroyed() && helperScene.IsDestroyed()) setUp = false;
  if (setUp) return;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;  // no scene yet: the bus works, and the helper comes with the first scene
  setUp = true;
  static bool registered = false;
  if (!registered) {
    registered = true;
    // A fresh scene gets a fresh helper; the table itself is emptied by the old helper.
    SingletonRegistry::Register([] {
      setUp = false;
      messengerHelper.Reset();
      helperScene.Reset();
    });
  }
  helperScene = &engine->root();
  engine::Node* node = engine->CreateNode("MessengerHelper");
  messengerHelper = node->AddComponent<MessengerHelper>();
}

void Messenger::Cleanup() {
  std::vector<std::string> toRemove;
  for (const auto& [name, entry] : eventTable) {
    bool permanent = false;
    for (const std::string& message : permanentMessages) permanent = permanent || message == name;
    if (!permanent) toRemove.push_back(name);
  }
  for (const std::string& name : toRemove) eventTable.erase(name);
}

void Messenger::OnListenerAdding(const std::string& eventType, std::type_index listenerType,
                                 const std::string& listenerTypeName) {
  Entry& entry = eventTable[eventType];  // a new name gets an entry holding no callback
  if (entry.hasCallback && entry.type != listenerType) {
    throw ListenerException("Attempting to add listener with inconsistent signature for event type " + eventType +
                            ". Current listeners have type " + entry.typeName + " and listener being added has type " +
                            listenerTypeName);
  }
}

void Messenger::OnBroadcasting(const std::string& /*eventType*/) {}

BroadcastException Messenger::CreateBroadcastSignatureException(const std::string& eventType) {
  return BroadcastException("Broadcasting message \"" + eventType +
                            "\" but listeners have a different signature than the broadcaster.");
}
