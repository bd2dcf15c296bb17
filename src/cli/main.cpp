#include <iostream>

int main() {
  std::cout << "0.8.2" << std::endl;
  return 0;
}
