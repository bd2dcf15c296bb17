#include "cli/src/application.h"
#include "foundation/src/huge_page_heap.h"

#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char* argv[]) {
  zarvane::growHeapOnHugePages();
  zarvane::cli::Application application;
  try {
    application.setUp();
    return static_cast<int>(application.run(argc, argv));
  } catch (const std::exception& error) {
    std::cout << error.what() << std::endl;
  } catch (...) {
    std::cout << "Unknown error." << std::endl;
  }
  // Ends at once: the message is the whole report, whatever state the commands were left in.
  std::exit(1);
}
