// Where a test finds its fixtures and the binary under test. These are constants that the build
// writes into one small source of each test executable, not compile definitions: a test object's
// command line then holds no path of this clone, and the compiler cache serves it to every clone.
#pragma once

extern "C" const char zarvaneTestData[];
extern "C" const char zarvaneSourceDir[];
extern "C" const char zarvaneBinary[];

#define ZARVANE_TEST_DATA zarvaneTestData
#define ZARVANE_SOURCE_DIR zarvaneSourceDir
#define ZARVANE_BINARY zarvaneBinary
