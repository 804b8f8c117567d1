// The BIOS key words of scripted keys, read through the headless host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include <bios.h>
#include <conio.h>

#include "harness.h"

TEST(Keys, BiosKeyWordsScanCodeHighCharacterLow) {
    std::string dir = harness::temp_dir("keys");
    std::ofstream(dir + "/keys.script") << "key esc\nkey ctrl+[\nkey a\nkey shift+a\nkey up\nkey enter\n"
                                           "key ctrl+c\nkey !\nkey space\nkey f1\nkey up\nkey x\n";
    setenv("LAYER_BACKEND", "headless", 1);
    setenv("LAYER_SCRIPT", (dir + "/keys.script").c_str(), 1);
    const int want[] = {0x011B, 0x1A1B, 0x1E61, 0x1E41, 0x4800, 0x1C0D, 0x2E03, 0x0221, 0x3920, 0x3B00};
    for (int w : want) EXPECT_EQ(bioskey(0), w);
    EXPECT_EQ(getch(), 0);        // an arrow: no character, its scan code next
    EXPECT_EQ(getch(), 0x48);
    EXPECT_NE(kbhit(), 0);
    EXPECT_EQ(bioskey(1), 0x2D78);   // looked at, not removed
    EXPECT_EQ(getch(), 'x');
    EXPECT_EQ(bioskey(0), 0x011B);   // the script's end closes the window: Esc
}
