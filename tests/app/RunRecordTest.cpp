/*
 * Checks that a record returns the strings added to it unchanged and in order, whether they went
 * to a file or stayed in memory. spilled() tells the two apart: the default record writes to a
 * file, while one given an unwritable or null file must keep everything itself.
 */
#include "driver/RunRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(RunRecordTest, GivesBackEveryStringInOrderAndGoesOnAfterBeingRead) {
  driver::RunRecord record;
  ASSERT_TRUE(record.spilled());
  // The explicit length keeps the null byte inside the string. Together with the empty, multi-line
  // and 70000-character strings it rules out storage that splits on a null or newline, or holds
  // lengths in 16 bits.
  const std::string binary("a\0b\nc", 5);
  const Strings first = {"[info] one", "", "two\nlines", binary, std::string(70000, 'x')};
  for (const auto& s : first) record.Add(s);
  EXPECT_EQ(record.All(), first);
  // Reading does not lose the place: the next string follows the last.
  record.Add("after");
  Strings all = first;
  all.push_back("after");
  EXPECT_EQ(record.All(), all);
  EXPECT_EQ(record.size(), all.size());

  record.Clear();
  EXPECT_TRUE(record.All().empty());
  record.Add("again");
  EXPECT_EQ(record.All(), Strings{"again"});
}

TEST(RunRecordTest, KeepsTheStringsInMemoryWhenTheFileCannotBeWritten) {
  std::FILE* full = std::fopen("/dev/full", "r+");
  if (full == nullptr) GTEST_SKIP() << "this machine has no /dev/full";
  std::setvbuf(full, nullptr, _IONBF, 0);  // every write reaches the device and fails there
  driver::RunRecord record(full);
  // The write of this string fails, yet it must not be lost: both strings come back from memory.
  record.Add("one");
  record.Add("two");
  EXPECT_FALSE(record.spilled());
  EXPECT_EQ(record.All(), (Strings{"one", "two"}));

  driver::RunRecord none(nullptr);
  none.Add("kept");
  EXPECT_EQ(none.All(), Strings{"kept"});
}

}  // namespace
