// EventDispatcher: listeners by event name. Dispatch is safe against listeners that add or remove
// listeners (their own or others') while it runs: a removed listener is not called again, a listener
// added during a dispatch first runs at the next one. One-shot listeners remove themselves.
//
// Lifetimes: a listener usually captures its owner. `on()` returns an id for owners that live as
// long as the dispatcher (a child listening to itself); `subscribe()` returns a Subscription that
// removes the listener when it is destroyed, so an owner that dies first never gets called.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/events/Event.h"

class EventDispatcher;

using ListenerId = std::uint64_t;

// Removes its listener when destroyed or reset. Safe when the dispatcher is already gone.
class Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept { *this = std::move(o); }
  Subscription& operator=(Subscription&& o) noexcept;
  ~Subscription() { reset(); }
  void reset();
  bool active() const;

 private:
  friend class EventDispatcher;
  std::weak_ptr<void> table_;
  ListenerId id_ = 0;
};

class EventDispatcher {
 public:
  using Listener = std::function<void(Event&)>;

  EventDispatcher();
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerId on(const std::string& type, Listener fn);
  ListenerId once(const std::string& type, Listener fn);
  [[nodiscard]] Subscription subscribe(const std::string& type, Listener fn);
  void off(ListenerId id);
  void offAll(const std::string& type);
  bool hasListener(const std::string& type) const;

  // Runs this object's listeners for e.type(). Display objects override it to bubble.
  virtual void dispatchEvent(Event& e);
  void dispatch(const std::string& type) {
    Event e(type);
    dispatchEvent(e);
  }

 protected:
  // Calls the listeners of this object only (no bubbling).
  void runListeners(Event& e);

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    std::shared_ptr<Listener> fn;
    bool once;
    bool removed = false;
  };
  struct Table {
    std::vector<Entry> entries;
    int dispatching = 0;
    void remove(ListenerId id);
    void compact();
  };
  friend class Subscription;
  ListenerId add(const std::string& type, Listener fn, bool once);
  std::shared_ptr<Table> table_;
};
