#pragma once
// A session on the fake transport, as the session tests drive it: its game, the record of the
// game's effects and an observer of the session's events.
#include <memory>

#include "fake_transport.h"
#include "game/effects_recorder.h"
#include "net/net_session.h"

namespace meldora::testing {

template <class Observer>
struct SessionRig {
  std::shared_ptr<FakeWire> wire = std::make_shared<FakeWire>();
  GameState game;
  EffectsRecorder view;
  Observer observer;
  NetSession session{game, view, observer, std::make_unique<FakeTransport>(wire)};
};

}  // namespace meldora::testing
