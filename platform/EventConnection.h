// One event sink connected to one of a COM object's outgoing interfaces (its connection
// point), for as long as this object holds the connection. Move-only; the sink is
// disconnected when the connection goes or is reset.
#ifndef VERINUM_PLATFORM_EVENTCONNECTION_H
#define VERINUM_PLATFORM_EVENTCONNECTION_H

#include "platform/ComPtr.h"

#include <ocidl.h>

class EventConnection {
public:
    EventConnection() = default;
    // Connects `sink` to the `events` interface of `source`; not connected when the source
    // has no such connection point or turns the sink down.
    EventConnection(IUnknown* source, REFIID events, IUnknown* sink);
    ~EventConnection() { Reset(); }

    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    EventConnection(EventConnection&& other) noexcept;
    EventConnection& operator=(EventConnection&& other) noexcept;

    bool Connected() const { return m_cookie != 0; }
    // Disconnects the sink, if connected, and lets go of the connection point.
    void Reset();

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

#endif
