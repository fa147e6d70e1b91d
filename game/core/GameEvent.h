// Game events: how the game's parts tell each other what happened.
//
// - An event is a small struct inside a struct `<Owner>Event` declared in a
//   header of its own beside the owner (game/gameplay/BallEvent.h). That
//   header includes only the standard library, game/core's vocabulary
//   (PowerupType, ITutorialEvent) and forward declarations, so any folder may
//   include it (the layering test checks this). The owner aliases it
//   (`using Event = BallEvent;`), so Ball::Event::CheckHoop and
//   BallEvent::CheckHoop are the same type: the owner and its tests use the
//   first spelling, receivers include the small header and use the second.
// - Events go through the one engine broker: MessageBroker::Default()
//   .Publish(Ball::Event::CheckHoop{star}) and .Receive<Ball::Event::CheckHoop>().
//   Publishing is synchronous on the main thread: every current receiver of
//   exactly that type runs, in subscription order, before Publish returns.
//   Nothing is stored, so a receiver subscribed later never sees an earlier
//   event. No event is published from a worker thread.
// - Receivers get `const Event&`. A query event (one that carries answers
//   back to its publisher) declares its answer fields `mutable`, so receivers
//   write into the shared record and the publisher reads them after Publish
//   returns; a query nobody answers leaves the answer empty (none).
// - An event for which a tutorial step may wait derives from ITutorialEvent.
// - A service that subscribes in its constructor keeps the subscription for the
//   whole run; a scene object ties its subscriptions to itself (AddTo /
//   TakeUntilDestroy) so they end when it is destroyed.
// - An event that exists once per item kind is a member template:
//   Player::Event::OnItemOwned<Skin> and Player::Event::OnItemOwned<Trail>
//   are distinct types.
#pragma once

#include "game/core/ITutorialEvent.h"
