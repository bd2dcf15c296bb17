#include "cli/src/application.h"
#include "foundation/src/huge_page_heap.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

int main(int argc, char* argv[]) {
  zarvane::growHeapOnHugePages();
  zarvane::cli::Application application;
  try {
    application.setUp();
    return static_cast<int>(application.run(argc, argv));
  } catch (const std::bad_alloc&) {
    // Where the memory ran out is not known here; say what happened rather than the type's name.
    std::cout.flush();
    std::cerr << "Not enough memory to finish the run." << std::endl;
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << error.what() << std::endl;
  } catch (...) {
    std::cout.flush();
    std::cerr << "Unknown error." << std::endl;
  }
  // Ends at once: the message says it all, whatever state the commands were left in.
  std::exit(static_cast<int>(application.failureStatus()));
}
