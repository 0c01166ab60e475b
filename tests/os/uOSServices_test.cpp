/*
 * Tests the locale check, which accepts only the zh_CN name with any encoding or modifier suffix.
 * It also tests the commands that reveal a file: a dbus-send call carrying a percent-encoded file
 * URI, then xdg-open on the containing folder.
 */
#include "os/uOSServices.h"

#include <gtest/gtest.h>

TEST(OSServices, ChineseLocaleIsThePRCOnly) {
  for (const char* Yes : {"zh_CN", "zh_CN.UTF-8", "zh_CN.GB18030", "zh_CN@pinyin"})
    EXPECT_TRUE(IsChineseLocaleName(Yes)) << Yes;
  for (const char* No : {"zh_TW.UTF-8", "zh_HK", "zh_SG", "zh", "en_US.UTF-8", "zh_CNX", "C", ""})
    EXPECT_FALSE(IsChineseLocaleName(No)) << No;
}

TEST(OSServices, RevealPassesThePathAsOneArgument) {
  // Quotes, spaces and shell characters stay inside one argument.
  const std::string Path = "/home/u/my \"designs\"; rm -rf ~/Form1 $(x).pvd";
  auto Commands = RevealCommands(Path);
  ASSERT_EQ(Commands.size(), 2u);
  EXPECT_EQ(Commands[0][0], "dbus-send");
  // Argument 7 holds the URI, where blanks, quotes, semicolons, dollars and parentheses are
  // percent-encoded and slashes and the tilde stay as they are.
  EXPECT_EQ(Commands[0][7],
            "array:string:file:///home/u/my%20%22designs%22%3B%20rm%20-rf%20~/"
            "Form1%20%24%28x%29.pvd");
  EXPECT_EQ(Commands[1],
            (std::vector<std::string>{"xdg-open", "/home/u/my \"designs\"; rm -rf ~"}));
  EXPECT_EQ(FileUri("/a/ä b"), "file:///a/%C3%A4%20b");
}
