#pragma once
// The process-wide message bus: observers registered by message name, called synchronously in
// registration order by every post of that name. Nothing is queued; a post with no observer is
// lost. The names in use are in framework/core/message_names.h.
//
// Threads: the bus lives on the main thread. A post from another thread is handed to the main
// thread through the Dispatcher (posts of one thread keep their order) and delivered there at the
// next drain; registering from another thread is a programmer error (asserted in debug builds,
// handed over the same way otherwise). Before any Dispatcher exists every caller counts as the
// main thread. An observer that throws is logged and the observers after it still hear the post.
//
//   void UICoins::OnEnable() {
//     Orvex::MessageManager::main().AddObserver("UpdateUI", Observer());
//   }
//   void UICoins::OnDisable() {
//     Orvex::MessageManager::main().RemoveObserver("UpdateUI", Observer());
//   }
//   Orvex::MessageObserver UICoins::Observer() {
//     return Orvex::MessageObserver::Of(this, &UICoins::OnUpdateUI);
//   }

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/object.h"

namespace Orvex {

using MessageData = std::map<std::string, std::any>;

class Message {
 public:
  std::string ID;
  std::shared_ptr<MessageData> data;             // may be null
  std::weak_ptr<const platform::Object> sender;  // never read by the bus

  // A typed value of data, or nothing when the key is missing or holds another type.
  template <typename T>
  const T* Get(const std::string& key) const {
    if (!data) return nullptr;
    auto found = data->find(key);
    if (found == data->end()) return nullptr;
    return std::any_cast<T>(&found->second);
  }
};

// A handler bound to a target. Two observers are equal when target and handler are the same, so a
// freshly built observer removes the registered one.
class MessageObserver {
 public:
  template <typename T>
  static MessageObserver Of(T* target, void (T::*handler)(Message&)) {
    MessageObserver observer;
    observer.target_ = target;
    observer.handlerType_ = std::type_index(typeid(handler));
    static_assert(sizeof(handler) <= sizeof(observer.handlerBytes_));
    std::memcpy(observer.handlerBytes_.data(), &handler, sizeof(handler));
    observer.call_ = [target, handler](Message& message) { (target->*handler)(message); };
    return observer;
  }
  // A free-standing observer; equal only to copies of itself (same target key).
  static MessageObserver Of(const void* key, std::function<void(Message&)> handler);

  void operator()(Message& message) const { call_(message); }
  bool operator==(const MessageObserver& other) const {
    return target_ == other.target_ && handlerType_ == other.handlerType_ &&
           handlerBytes_ == other.handlerBytes_;
  }

 private:
  MessageObserver() = default;
  const void* target_ = nullptr;
  std::type_index handlerType_ = std::type_index(typeid(void));
  std::array<unsigned char, 16> handlerBytes_{};
  std::function<void(Message&)> call_;
};

class MessageManager {
 public:
  static MessageManager& main();

  void AddObserver(const std::string& messageID, MessageObserver messageObserver);
  void RemoveObserver(const std::string& messageID, const MessageObserver& messageObserver);
  void PostNotification(const std::string& messageID,
                        const platform::Object* messageSender = nullptr,
                        std::shared_ptr<MessageData> messageData = nullptr,
                        bool mustDeliver = false);
  void PostNotification(Message& message, bool mustDeliver = false);

  size_t ObserverCount(const std::string& messageID) const;

 private:
  std::map<std::string, std::vector<MessageObserver>> observers;
};

}  // namespace Orvex
