// The fuzzer's regression corpus of malformed files, through ViewBMP in the
// normal build too.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include <graphics.h>

#include "VIEW.h"
#include "bgi.h"

TEST(ViewBMPCorpus, MalformedFilesAreReadSafely) {
    DIR* d = opendir(DOS_CORPUS_DIR);
    ASSERT_NE(d, nullptr);
    int files = 0;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() < 4 || name.substr(name.size() - 4) != ".bmp") continue;
        bgi::enter_for_test(640, 350, 2);
        setviewport(5, 19, 634, 344, 1);
        int r = ViewBMP((std::string(DOS_CORPUS_DIR) + "/" + name).c_str());
        EXPECT_TRUE(r == 0 || r == 1) << name;
        files++;
    }
    closedir(d);
    EXPECT_GT(files, 5);
}
