/*
 * Pairs one Advise with one Unadvise: a nonzero cookie marks a live connection and comes with a
 * held connection point.
 */
#include "platform/EventConnection.h"

#include <utility>

EventConnection::EventConnection(IUnknown* source, REFIID events, IUnknown* sink) {
    if (!source || !sink)
        return;
    ComPtr<IConnectionPointContainer> points;
    source->QueryInterface(IID_IConnectionPointContainer,
                           reinterpret_cast<void**>(points.Receive()));
    if (points)
        points->FindConnectionPoint(events, m_point.Receive());
    if (!m_point || FAILED(m_point->Advise(sink, &m_cookie))) {
        m_cookie = 0;
        m_point.Reset();
    }
}

EventConnection::EventConnection(EventConnection&& other) noexcept
    : m_point(std::move(other.m_point)), m_cookie(std::exchange(other.m_cookie, 0)) {}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept {
    if (this != &other) {
        // Ends the old connection first; overwriting its cookie would leave that sink advised with
        // no way to undo it.
        Reset();
        m_point = std::move(other.m_point);
        m_cookie = std::exchange(other.m_cookie, 0);
    }
    return *this;
}

void EventConnection::Reset() {
    // The cookie is zeroed before Unadvise runs, so a repeated Reset does not disconnect twice.
    if (m_cookie)
        m_point->Unadvise(std::exchange(m_cookie, 0));
    m_point.Reset();
}
