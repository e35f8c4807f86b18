// What one undo step is and what it brings back, headless.
#include <gtest/gtest.h>
