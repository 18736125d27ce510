// Writes the generated business to standard output in the sample format, so the page's
// benchmarks can load it like a sample: write_large_dataset [orders] [messages per order]
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/large_dataset.h"

int main(int argc, char** argv) {
  ondaro::bench::DatasetSize size;
  if (argc > 1) size.orders = std::atoi(argv[1]);
  if (argc > 2) size.messagesPerOrder = std::atoi(argv[2]);
  if (size.orders <= 0 || size.messagesPerOrder <= 0) {
    std::cerr << "usage: write_large_dataset [orders > 0] [messages per order > 0]\n";
    return 2;
  }
  std::cout << ondaro::bench::largeDataset(size).dump() << '\n';
  return 0;
}
