/*
 * Fills an EntryList past several blocks, moves it, then compares each stored view and number with
 * separately kept copies.
 */
#include "base/entry_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vornel {
namespace {

TEST(EntryListTest, NamesOutliveTheirBlocksFillingAndTheListMoving) {
  // Enough names of every length to fill several blocks, one of them empty.
  std::vector<std::string> names;
  EntryList list;
  for (int i = 0; i < 3000; ++i) {
    // Lengths run 0 to 255 repeatedly, about 367 KiB in all; i = 0 adds an empty name before any
    // block exists.
    names.push_back(std::string(static_cast<size_t>(i % 256), static_cast<char>('a' + i % 26)));
    list.add(names.back(), static_cast<mode_t>(i), i, -i);
  }
  const EntryList moved = std::move(list);
  // Fatal on mismatch, because the loop below indexes entries by the count of names.
  ASSERT_EQ(moved.entries().size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const Entry& entry = moved.entries()[i];
    ASSERT_EQ(entry.name, names[i]) << i;
    EXPECT_EQ(entry.size, static_cast<int64_t>(i));
    EXPECT_EQ(entry.modified, -static_cast<int64_t>(i));
  }
}

}  // namespace
}  // namespace vornel
