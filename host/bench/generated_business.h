#pragma once

#include <string>
#include <vector>

namespace ondaro::bench {

// The generated business of `orders` orders as the page would keep it: its label, its
// snapshot, and `actions` random actions after it as journal entries. Kept apart from the
// host's store, whose records share names with the core's.
struct GeneratedBusiness {
    std::string name;
    std::string city;
    std::string snapshot;
    std::vector<std::string> journal;
};

GeneratedBusiness generatedBusiness(int orders, int actions);

}  // namespace ondaro::bench
