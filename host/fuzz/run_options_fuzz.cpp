// Any command line: the options are read, or refused with the reason.
#include "options.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ondaro;
    // Arguments are separated by zero bytes, as the kernel hands them over.
    std::vector<std::string> arguments{"ondaro"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) arguments.push_back(current);

    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    RunOptions options;
    std::string problem;
    const bool ok = parse_options(static_cast<int>(argv.size()), argv.data(), options, problem);
    if (ok != problem.empty()) __builtin_trap();
    if (!options.variant) __builtin_trap();
    return 0;
}
