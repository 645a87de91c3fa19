// Typed events a lower part of the game raises for the higher parts that listen, so that the
// lower part never names them: a higher component registers a plain function for an event
// type when its scene is built, a lower one raises a value of that type. Handlers run at once,
// in registration order, and may fill in the event's answer fields (what the raiser needs back).
//
// Contract: an event type is any struct; it is told apart by its type alone. Raising allocates
// nothing (the list only grows when a handler registers). A listener's handlers are dropped
// when its object is destroyed, and all of them with the world.
#pragma once

#include <type_traits>
#include <vector>

class Component;

class Events {
 public:
  template <class Event, class Listener>
  void On(Listener& listener, std::type_identity_t<void (*)(Listener&, Event&)> handler) {
    Compact();
    entries_.push_back(Entry{&Tag<Event>, &listener, static_cast<void*>(&listener), reinterpret_cast<void (*)()>(handler),
                             [](void (*fn)(), void* self, void* event) {
                               reinterpret_cast<void (*)(Listener&, Event&)>(fn)(*static_cast<Listener*>(self),
                                                                                *static_cast<Event*>(event));
                             }});
  }

  // The event as the handlers left it.
  template <class Event>
  Event Raise(Event event) {
    ++raising_;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry e = entries_[i];
      if (e.type == &Tag<Event> && e.self) e.call(e.fn, e.self, &event);
    }
    --raising_;
    return event;
  }

  void Forget(const Component& listener);

 private:
  template <class Event>
  static inline constexpr char Tag = 0;
  struct Entry {
    const char* type;
    const Component* listener;
    void* self;  // null once forgotten during a raise
    void (*fn)();
    void (*call)(void (*)(), void*, void*);
  };
  void Compact();

  std::vector<Entry> entries_;
  int raising_ = 0;
};
