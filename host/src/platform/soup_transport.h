#pragma once

#include "../sync/transport.h"

typedef struct _SoupSession SoupSession;

namespace ondaro {

// WebSockets through libsoup 3, checked against the system's certificate store (libsoup's
// default TLS database), on the thread's default main context.
class SoupTransport final : public SyncTransport {
public:
    SoupTransport();
    ~SoupTransport() override;
    SoupTransport(const SoupTransport&) = delete;
    SoupTransport& operator=(const SoupTransport&) = delete;

    std::unique_ptr<SyncSocket> open(const std::string& url, std::size_t largest_frame,
                                     SocketHandlers handlers) override;

private:
    SoupSession* session_;
};

}  // namespace ondaro
