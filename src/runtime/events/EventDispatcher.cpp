/*
 * Keeps listeners in a table shared by the dispatcher, its subscriptions and any running dispatch,
 * and calls those whose name matches the event. Subscriptions hold the table weakly, so one can
 * outlive its dispatcher. While a dispatch runs, removal only flags entries; the outermost
 * dispatch erases them when it ends.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace {
ListenerId nextId() {
  // One counter serves every dispatcher. It starts at 1, so the 0 of an empty Subscription matches
  // no listener.
  static ListenerId next = 1;
  return next++;
}
}  // namespace

void EventDispatcher::Table::remove(ListenerId id) {
  for (auto& e : entries)
    if (e.id == id) e.removed = true;
  if (dispatching == 0) compact();
}

void EventDispatcher::Table::compact() {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.removed; }),
                entries.end());
}

Subscription& Subscription::operator=(Subscription&& o) noexcept {
  // Without this test, moving a subscription onto itself would remove its own listener.
  if (this != &o) {
    reset();
    table_ = std::move(o.table_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

void Subscription::reset() {
  if (auto t = table_.lock()) static_cast<EventDispatcher::Table*>(t.get())->remove(id_);
  table_.reset();
  id_ = 0;
}

bool Subscription::active() const { return !table_.expired() && id_ != 0; }

EventDispatcher::EventDispatcher() : table_(std::make_shared<Table>()) {}
EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::add(const std::string& type, Listener fn, bool once) {
  ListenerId id = nextId();
  table_->entries.push_back(Entry{id, type, std::make_shared<Listener>(std::move(fn)), once});
  return id;
}

ListenerId EventDispatcher::on(const std::string& type, Listener fn) { return add(type, std::move(fn), false); }
ListenerId EventDispatcher::once(const std::string& type, Listener fn) { return add(type, std::move(fn), true); }

Subscription EventDispatcher::subscribe(const std::string& type, Listener fn) {
  Subscription s;
  s.id_ = add(type, std::move(fn), false);
  s.table_ = std::static_pointer_cast<void>(table_);
  return s;
}

void EventDispatcher::off(ListenerId id) { table_->remove(id); }

void EventDispatcher::offAll(const std::string& type) {
  for (auto& e : table_->entries)
    if (e.type == type) e.removed = true;
  if (table_->dispatching == 0) table_->compact();
}

bool EventDispatcher::hasListener(const std::string& type) const {
  for (const auto& e : table_->entries)
    if (!e.removed && e.type == type) return true;
  return false;
}

void EventDispatcher::dispatchEvent(Event& e) { runListeners(e); }

void EventDispatcher::runListeners(Event& e) {
  // Keep the table alive: a listener may destroy this object.
  std::shared_ptr<Table> table = table_;
  // A snapshot of ids and shared callables, so a callable outlives its entry while it runs. With A
  // and B due, if A removes B and adds C, neither B nor C runs in this pass.
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> due;
  for (auto& entry : table->entries)
    if (!entry.removed && entry.type == e.type()) due.emplace_back(entry.id, entry.fn);
  if (due.empty()) return;
  ++table->dispatching;
  for (auto& [id, fn] : due) {
    // Skip listeners removed by an earlier listener of this dispatch.
    auto it =
        std::find_if(table->entries.begin(), table->entries.end(), [id = id](const Entry& x) { return x.id == id; });
    if (it == table->entries.end() || it->removed) continue;
    // Flagged before the call, so a nested dispatch of the same event cannot run a one-shot
    // listener again.
    if (it->once) it->removed = true;
    (*fn)(e);
  }
  if (--table->dispatching == 0) table->compact();
}
