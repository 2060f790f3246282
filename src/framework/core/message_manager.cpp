/*
 * Keeps lists of observers by message name and calls them in turn when that name is posted.
 * Adding, removing and posting from another thread re-run the same call on the main thread through
 * the Dispatcher, so the unlocked map is changed and walked on one thread. A post by name builds a
 * Message and passes it to the other overload, which does the delivery.
 */
#include "framework/core/message_manager.h"

#include <cassert>
#include <exception>

#include "framework/core/dispatcher.h"
#include "platform/log.h"

namespace Orvex {
namespace {

bool OffMainThread() {
  return Dispatcher::hasMainThread() && !Dispatcher::isMainThread();
}

}  // namespace

// The handler type and bytes keep their defaults here, so equality comes down to the key: two
// observers built with one key are equal even when their handlers differ.
MessageObserver MessageObserver::Of(const void* key, std::function<void(Message&)> handler) {
  MessageObserver observer;
  observer.target_ = key;
  observer.call_ = std::move(handler);
  return observer;
}

MessageManager& MessageManager::main() {
  static MessageManager instance;
  return instance;
}

void MessageManager::AddObserver(const std::string& messageID, MessageObserver messageObserver) {
  if (OffMainThread()) {
    assert(false && "MessageManager: observers are added on the main thread");
    Dispatcher::InvokeAsync([this, messageID, messageObserver = std::move(messageObserver)] {
      AddObserver(messageID, messageObserver);
    });
    return;
  }
  // Duplicates are kept: an observer added twice is called twice per post and needs two removals.
  observers[messageID].push_back(std::move(messageObserver));
}

void MessageManager::RemoveObserver(const std::string& messageID,
                                    const MessageObserver& messageObserver) {
  if (OffMainThread()) {
    assert(false && "MessageManager: observers are removed on the main thread");
    Dispatcher::InvokeAsync(
        [this, messageID, messageObserver] { RemoveObserver(messageID, messageObserver); });
    return;
  }
  auto entry = observers.find(messageID);
  if (entry == observers.end()) return;
  auto& list = entry->second;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it == messageObserver) {
      // A reverse iterator's base() lies one past its element, so the next one's base() is the
      // match itself. Searching from the back removes the latest of several equal observers and
      // keeps the order of the rest.
      list.erase(std::next(it).base());
      return;
    }
  }
}

void MessageManager::PostNotification(const std::string& messageID,
                                      const platform::Object* messageSender,
                                      std::shared_ptr<MessageData> messageData, bool mustDeliver) {
  if (messageID.empty()) return;
  Message message;
  message.ID = messageID;
  message.data = std::move(messageData);
  if (messageSender) message.sender = messageSender->weak_from_this();
  PostNotification(message, mustDeliver);
}

void MessageManager::PostNotification(Message& message, bool mustDeliver) {
  if (OffMainThread()) {
    // The observers get a copy; the poster's message is not shared across threads.
    Dispatcher::InvokeAsync(
        [this, message, mustDeliver]() mutable { PostNotification(message, mustDeliver); });
    return;
  }
  platform::Log::Debug("MessageManager:Posting Notification [" + message.ID + "]");
  auto entry = observers.find(message.ID);
  // Removing the last observer leaves an empty list under its name, so both cases are tested.
  if (entry == observers.end() || entry->second.empty()) return;
  platform::Log::Debug("MessageManager:Notification posted!");
  // Changes made by observers during delivery apply from the next post.
  const std::vector<MessageObserver> snapshot = entry->second;
  // An observer removed by an earlier one in this delivery is still called from the snapshot, so
  // its target must stay alive until the post ends. All of them receive the same Message, and a
  // change made by one is seen by the next.
  for (const auto& observer : snapshot) {
    try {
      observer(message);
    } catch (const std::exception& error) {
      platform::Log::Error("MessageManager: an observer of [" + message.ID +
                           "] failed: " + error.what());
    } catch (...) {
      platform::Log::Error("MessageManager: an observer of [" + message.ID + "] failed");
    }
  }
}

size_t MessageManager::ObserverCount(const std::string& messageID) const {
  assert(!OffMainThread() && "MessageManager: observers are counted on the main thread");
  auto entry = observers.find(messageID);
  return entry == observers.end() ? 0 : entry->second.size();
}

}  // namespace Orvex
