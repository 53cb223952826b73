// The event queue. It belongs to the interpreter thread, and is worked off only while a builtin waits or asks
// for it. An error in an event leaves through that builtin; the events behind it stay queued.
#pragma once

#include <functional>
#include <string>

#include <corvana/array.h>

namespace corvana {

void postCallback(std::function<void()> callback);

enum class PointerAction { press, move, release };

/// The figure is an object or a numeric handle, and the point is in its pixels, counted from 1 at the bottom
/// left. The figure's event "WindowMousePress", "WindowMouseMotion" or "WindowMouseRelease" follows, unless
/// it is gone by then.
void postPointerEvent(const mxArray* figure, PointerAction action, double x, double y);

enum class KeyRole { character, modifier, menuShortcut };

/// The same for the event "WindowKeyPress".
void postKeyPress(const mxArray* figure, std::string key, KeyRole role = KeyRole::character);

}  // namespace corvana

/// Runs the events that are queued now, but not those that they post.
void svWS_ProcessPendingEvents();

namespace services {

/// Asks the predicate first and after each event. When the queue runs dry before it holds, nothing could end
/// the wait any more, and "CORVANA:events:WaitCannotEnd" is raised.
void svWS_ProcessEventsUntil(const std::function<bool()>& predicate);

}  // namespace services
