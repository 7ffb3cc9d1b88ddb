/*
 * Formats one unspaced assignment and checks its spacing and final newline.
 */
#include <gtest/gtest.h>
#include "format.h"
TEST(Smoke, Runs) { EXPECT_EQ(vorlane::format_source("x=1;", {}).text, "x = 1;\n"); }
