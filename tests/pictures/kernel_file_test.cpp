// The old-style file calls and global memory blocks of the layer.
#include <gtest/gtest.h>
#include <windows.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness.h"

namespace {

std::string Folder() {
    static std::string dir;
    if (dir.empty()) {
        dir = harness::temp_dir("kernel-file");
        std::filesystem::create_directories(dir + "/Frames");
        std::ofstream(dir + "/Frames/Ship10.bmp", std::ios::binary) << "0123456789";
        mkfifo((dir + "/Frames/Ship12.bmp").c_str(), 0644);   // no writer: an open to read would wait
    }
    return dir;
}

TEST(KernelFile, OpenSeekReadClose) {
    HFILE f = _lopen((Folder() + "/Frames/Ship10.bmp").c_str(), OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_llseek(f, 0, FILE_END), 10);    // the size
    EXPECT_EQ(_llseek(f, 3, FILE_BEGIN), 3);
    // Zero filling supplies the terminator that EXPECT_STREQ needs after four bytes are read.
    char buf[16] = {};
    EXPECT_EQ(_hread(f, buf, 4), 4);
    EXPECT_STREQ(buf, "3456");
    // The read from 3 left the position at 7, so two back is 5, with five bytes remaining.
    EXPECT_EQ(_llseek(f, -2, FILE_CURRENT), 5);
    EXPECT_EQ(_lread(f, buf, 16), 5u);          // a short read at the end
    EXPECT_EQ(std::string(buf, 5), "56789");
    EXPECT_EQ(_hread(f, buf, 4), 0);            // nothing more
    EXPECT_EQ(_llseek(f, 0, 7), HFILE_ERROR);   // no such origin
    EXPECT_EQ(_lclose(f), 0);
    // Nothing is opened between the two closes, so the handle value cannot have been reused.
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
}

TEST(KernelFile, BackslashesAndCaseOfTheProgramsPaths) {
    struct Case {
        const char* path;
        bool opens;
    } cases[] = {
        {"/Frames/Ship10.bmp", true},  {"\\Frames\\Ship10.bmp", true}, {"\\FRAMES\\ship10.BMP", true},
        {"/frames/Ship11.bmp", false}, {"\\Frames", false},            {"\\Nowhere\\Ship10.bmp", false},
        {"\\Frames\\Ship12.bmp", false},   // a FIFO is not a file: refused at once
    };
    for (const Case& c : cases) {
        HFILE f = _lopen((Folder() + c.path).c_str(), OF_READ);
        EXPECT_EQ(f != HFILE_ERROR, c.opens) << c.path;
        if (f != HFILE_ERROR) _lclose(f);
    }
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
    EXPECT_EQ(_llseek(HFILE_ERROR, 0, FILE_END), HFILE_ERROR);
    EXPECT_EQ(_hread(HFILE_ERROR, nullptr, 4), HFILE_ERROR);
}

TEST(KernelFile, GlobalBlocks) {
    HGLOBAL h = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, 1000);
    ASSERT_NE(h, nullptr);
    unsigned char* p = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(p, h);   // a fixed block's handle is its address
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(p[i], 0);
    // Writes the last byte of the requested size.
    p[999] = 7;
    EXPECT_FALSE(GlobalUnlock(h));   // unlocked now
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, size_t{1} << 40), nullptr);   // far too large: no block
}

}  // namespace
