#pragma once

namespace ondaro {

// Builds the application from the compiled-in configuration and runs it; the process status.
int run_host(int argc, char** argv);

}  // namespace ondaro
