/*
 * Builds the start address from the variant's own address plus at most one query parameter,
 * percent-encoding the name so that "&" or "#" cannot end the value early.
 */
#include "start_url.h"

#include "url.h"

namespace ondaro {

std::string start_url(const RunOptions& options, const std::optional<LastOpen>& last_open) {
    std::string url(options.variant->start_url);
    if (!options.demo.empty()) return url + "?demo=" + percent_encode(options.demo);
    if (!last_open) return url;
    const char* key = last_open->kind == LastOpen::Kind::kept ? "?business=" : "?demo=";
    return url + key + percent_encode(last_open->name);
}

}  // namespace ondaro
