#pragma once

#include <cstdint>
#include <string>

namespace ondaro {

// A kept business connected to a sync server, as this device is signed in to it. The session
// that signs it in lives in the credential store, never here.
struct BusinessLink {
    std::string address;   // the server's WebSocket address, as the host connects to it
    std::string business;  // the server's id of the business
    std::string person;    // whom this device is signed in as
    std::int64_t device = 0;
    std::int64_t seq = 0;  // the newest action the server confirmed that the file holds
    std::int64_t next_cid = 1;
};

// One of the device's own actions the server has not decided yet.
struct OutboxEntry {
    std::int64_t cid = 0;
    std::string action;  // its JSON text
    std::int64_t at = 0;
    std::int64_t seq = 0;  // the newest confirmed seq the page held when it dispatched it
};

// An action the server confirmed, as the file keeps it.
struct ConfirmedEntry {
    std::int64_t seq = 0;
    std::string entry;          // the JSON text of {action, at, by, seq}
    std::int64_t own_cid = 0;   // the device's own push it confirms; 0 for another device's
};

}  // namespace ondaro
