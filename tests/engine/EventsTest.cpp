// Typed events raised by a lower part for the components that registered for them.
#include <gtest/gtest.h>

#include "engine/World.h"

namespace {

struct Taken {
  int answer = 0;
};
struct Other {};

struct Listener : Component {
  int heard = 0;
  void Listen(int add) {
    add_ = add;
    world().events.On<Taken>(*this, [](Listener& l, Taken& e) {
      ++l.heard;
      e.answer = e.answer * 10 + l.add_;
    });
  }
  int add_ = 0;
};

// Destroys a listener from inside its handler, as a knock-over that ends a run would.
struct Destroyer : Component {
  GameObject* victim = nullptr;
  void Listen() {
    world().events.On<Taken>(*this, [](Destroyer& d, Taken&) {
      if (d.victim) d.world().DestroyImmediate(*d.victim);
      d.victim = nullptr;
    });
  }
};

}  // namespace

TEST(Events, HandlersAnswerInRegistrationOrderAndOnlyForTheirType) {
  World w;
  Listener& a = w.CreateObject("a").AddComponent<Listener>();
  Listener& b = w.CreateObject("b").AddComponent<Listener>();
  a.Listen(1);
  b.Listen(2);
  EXPECT_EQ(w.events.Raise(Taken{}).answer, 12);
  w.events.Raise(Other{});
  EXPECT_EQ(a.heard, 1);
  EXPECT_EQ(b.heard, 1);
}

TEST(Events, ADestroyedListenerIsNotCalledAgainEvenWhenDestroyedDuringTheRaise) {
  World w;
  Destroyer& d = w.CreateObject("d").AddComponent<Destroyer>();
  GameObject& victimObject = w.CreateObject("victim");
  Listener& victim = victimObject.AddComponent<Listener>();
  Listener& kept = w.CreateObject("kept").AddComponent<Listener>();
  d.Listen();
  victim.Listen(1);
  kept.Listen(2);
  d.victim = &victimObject;
  EXPECT_EQ(w.events.Raise(Taken{}).answer, 2);
  EXPECT_EQ(w.events.Raise(Taken{}).answer, 2);
  EXPECT_EQ(kept.heard, 2);
}
