/*
 * Passes the command line to run_host, whose result becomes the exit status.
 */
#include "host.h"

int main(int argc, char** argv) { return ondaro::run_host(argc, argv); }
