// Prints TEXT enciphered as the settings file stores secrets, with the key of
// DATA_DIR (its "cipher.key", made when missing), so a test can write a
// settings file that the instance using DATA_DIR reads back as TEXT.
#include <exception>
#include <iostream>
#include <string>

#include "core/util/encrypt.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: hw_e2e_encipher DATA_DIR TEXT\n";
    return 2;
  }
  if (!hw::MyEncrypt::LoadOrCreateCipherKey(argv[1])) {
    std::cerr << "cannot read or create the key in " << argv[1] << "\n";
    return 1;
  }
  try {
    std::cout << hw::MyEncrypt::EncodeStr(argv[2]) << "\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
