// Keeps the generated business in a data folder, as the page would have kept it: its
// snapshot, then optionally a journal of random actions after it, written through the
// host's own store. Prints the business's id, to open it as ?business=<id>.
//   make_kept_business --data-dir DIR [--orders N (10000)] [--actions M (0)]
#include "generated_business.h"
#include "kept/business_store.h"
#include "kept/keep_error.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace ondaro;

struct Options {
    std::string dataDir;
    int orders = 10'000;
    int actions = 0;
};

std::optional<int> count(std::string_view text, int least) {
    int value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (problem != std::errc() || end != text.data() + text.size() || value < least) return std::nullopt;
    return value;
}

std::optional<Options> readOptions(int argc, char** argv) {
    if (argc % 2 == 0) return std::nullopt;
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        const std::string_view value = argv[i + 1];
        if (name == "--data-dir" && !value.empty()) {
            options.dataDir = value;
        } else if (name == "--orders" && count(value, 1)) {
            options.orders = *count(value, 1);
        } else if (name == "--actions" && count(value, 0)) {
            options.actions = *count(value, 0);
        } else {
            return std::nullopt;
        }
    }
    if (options.dataDir.empty()) return std::nullopt;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = readOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: make_kept_business --data-dir DIR [--orders N > 0] [--actions M >= 0]\n";
        return 2;
    }
    const auto business = bench::generatedBusiness(options->orders, options->actions);
    try {
        BusinessStore store(options->dataDir);
        const std::string id = store.create({business.name, business.city}, business.snapshot);
        if (!business.journal.empty()) {
            store.open(id);
            store.append(id, business.journal, nullptr);
        }
        std::cout << id << '\n';
    } catch (const KeepError& error) {
        std::cerr << "make_kept_business: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
