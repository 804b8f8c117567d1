// The OpenGL binding on memory DCs: pixel formats, contexts, where the pixels
// go, and that a context taken from the pool reads like a new one.
#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "layer.h"

namespace {

PIXELFORMATDESCRIPTOR Request(DWORD flags, BYTE depth) {
    PIXELFORMATDESCRIPTOR p = {};
    p.nSize = sizeof p;
    p.nVersion = 1;
    p.dwFlags = flags;
    p.iPixelType = PFD_TYPE_RGBA;
    p.cColorBits = 24;
    p.cDepthBits = depth;
    return p;
}

// A memory DC with a w x h bitmap selected, filled with one colour.
struct MemoryCanvas {
    HDC dc;
    HBITMAP bm, old;
    MemoryCanvas(int w, int h, COLORREF fill) {
        HDC screen = GetDC(NULL);
        dc = CreateCompatibleDC(screen);
        bm = CreateCompatibleBitmap(screen, w, h);
        if (screen) ReleaseDC(NULL, screen);
        old = (HBITMAP)SelectObject(dc, bm);
        HBRUSH br = CreateSolidBrush(fill);
        RECT r = {0, 0, w, h};
        FillRect(dc, &r, br);
        DeleteObject(br);
    }
    ~MemoryCanvas() {
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    // sets the bitmap format and makes a context for it
    HGLRC Context(BYTE depth = 32) {
        PIXELFORMATDESCRIPTOR p = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, depth);
        int f = ChoosePixelFormat(dc, &p);
        SetPixelFormat(dc, f, &p);
        return wglCreateContext(dc);
    }
};

// In a pixel-exact 2D projection of a w x h drawable (x right, y up from the
// bottom edge), fills the rectangle [x0, x1) x [y0, y1) with a colour.
void FillGL(int w, int h, int x0, int y0, int x1, int y1, float r, float g, float b) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(r, g, b);
    glRecti(x0, y0, x1, y1);
}

struct FormatCase {
    DWORD flags;
    BYTE depth;
    bool doubleBuffer;
    BYTE grantedDepth;
};

TEST(Wgl, ChoosePixelFormatGrantsTheRequestedBufferingAndDepth) {
    MemoryCanvas c(8, 8, RGB(0, 0, 0));
    const FormatCase cases[] = {
        // menu programs: single buffer, no depth or 32 bits
        {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 0, false, 0},
        {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 32, false, 32},
        // viewers: double buffer with 32 bits; the bitmap viewer single
        {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32, true, 32},
        {PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32, false, 32},
        // the auxiliary library's modes 0 and 258 (double, 16-bit depth)
        {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 16, true, 16},
        // a depth between the offered ones gets the next larger
        {PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 24, false, 32},
    };
    for (const FormatCase& fc : cases) {
        PIXELFORMATDESCRIPTOR req = Request(fc.flags, fc.depth);
        int f = ChoosePixelFormat(c.dc, &req);
        ASSERT_GT(f, 0);
        PIXELFORMATDESCRIPTOR got = {};
        int count = DescribePixelFormat(c.dc, f, sizeof got, &got);
        EXPECT_GE(count, f);
        EXPECT_EQ(got.dwFlags & fc.flags, fc.flags);
        EXPECT_EQ((got.dwFlags & PFD_DOUBLEBUFFER) != 0, fc.doubleBuffer);
        EXPECT_EQ(got.cDepthBits, fc.grantedDepth);
        EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
        EXPECT_EQ(got.cColorBits, 24);
    }
    EXPECT_EQ(ChoosePixelFormat(c.dc, nullptr), 0);
    EXPECT_EQ(DescribePixelFormat(c.dc, 0, sizeof(PIXELFORMATDESCRIPTOR), nullptr) > 0, true);
    PIXELFORMATDESCRIPTOR none;
    EXPECT_EQ(DescribePixelFormat(c.dc, 999, sizeof none, &none), 0);
}

TEST(Wgl, ABitmapKeepsItsFirstFormat) {
    MemoryCanvas c(8, 8, RGB(0, 0, 0));
    EXPECT_EQ(GetPixelFormat(c.dc), 0);
    EXPECT_EQ(wglCreateContext(c.dc), nullptr);   // no format yet
    PIXELFORMATDESCRIPTOR p32 = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
    PIXELFORMATDESCRIPTOR p0 = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 0);
    int f32 = ChoosePixelFormat(c.dc, &p32), f0 = ChoosePixelFormat(c.dc, &p0);
    ASSERT_NE(f32, f0);
    EXPECT_TRUE(SetPixelFormat(c.dc, f32, &p32));
    SetPixelFormat(c.dc, f0, &p0);   // ignored
    EXPECT_EQ(GetPixelFormat(c.dc), f32);
    // a double-buffered format cannot draw to a bitmap
    MemoryCanvas d(8, 8, RGB(0, 0, 0));
    PIXELFORMATDESCRIPTOR pd = Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32);
    EXPECT_FALSE(SetPixelFormat(d.dc, ChoosePixelFormat(d.dc, &pd), &pd));
    EXPECT_FALSE(SetPixelFormat(d.dc, 0, &pd));
}

TEST(Wgl, SingleBufferedDrawingStartsFromTheBitmapAndReachesItWhenUnbound) {
    const int W = 40, H = 30;
    MemoryCanvas c(W, H, RGB(10, 20, 30));
    HGLRC rc = c.Context();
    ASSERT_NE(rc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(c.dc, rc));
    EXPECT_EQ(wglGetCurrentContext(), rc);
    EXPECT_EQ(wglGetCurrentDC(), c.dc);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);   // the new context's viewport: the bitmap
    EXPECT_EQ(vp[0], 0);
    EXPECT_EQ(vp[1], 0);
    EXPECT_EQ(vp[2], W);
    EXPECT_EQ(vp[3], H);
    // GL rows count from the bottom: GL y 0..9 are bitmap rows H-10..H-1
    FillGL(W, H, 0, 0, 20, 10, 1, 0, 0);
    wglMakeCurrent(NULL, NULL);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(GetPixel(c.dc, 5, H - 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(c.dc, 5, H - 11), RGB(10, 20, 30));   // above the quad
    EXPECT_EQ(GetPixel(c.dc, 25, H - 5), RGB(10, 20, 30));   // right of it
    // GDI drawing after the context is gone lands on top
    RECT r = {0, H - 3, 3, H};
    HBRUSH br = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(c.dc, &r, br);
    DeleteObject(br);
    // a second drawing starts from what the bitmap shows, GDI included
    ASSERT_TRUE(wglMakeCurrent(c.dc, rc));
    FillGL(W, H, 30, 20, 40, 30, 0, 1, 0);
    glFinish();   // glFinish carries the drawing over while still current
    EXPECT_EQ(GetPixel(c.dc, 35, 5), RGB(0, 255, 0));
    wglMakeCurrent(NULL, NULL);
    EXPECT_EQ(GetPixel(c.dc, 1, H - 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(c.dc, 5, H - 5), RGB(255, 0, 0));
    EXPECT_TRUE(wglDeleteContext(rc));
    EXPECT_FALSE(wglDeleteContext(rc));
}

TEST(Wgl, CallsWithoutACurrentContextDoNothing) {
    MemoryCanvas c(16, 16, RGB(1, 2, 3));
    HGLRC rc = c.Context();
    ASSERT_TRUE(wglMakeCurrent(c.dc, rc));
    wglMakeCurrent(NULL, NULL);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, 4, 4);
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0);
    glEnd();
    glFinish();
    glFlush();
    GLUquadricObj* q = gluNewQuadric();
    gluCylinder(q, 1, 1, 1, 8, 1);
    gluDeleteQuadric(q);
    EXPECT_FALSE(SwapBuffers(c.dc));
    EXPECT_EQ(GetPixel(c.dc, 8, 8), RGB(1, 2, 3));
    wglDeleteContext(rc);
    EXPECT_FALSE(wglMakeCurrent(c.dc, rc));   // deleted
}

// Everything that the programs may change, read back with glGet.
std::vector<double> StateReadings() {
    std::vector<double> v;
    auto ints = [&](GLenum e, int n) {
        GLint a[16] = {};
        glGetIntegerv(e, a);
        for (int i = 0; i < n; i++) v.push_back(a[i]);
    };
    auto floats = [&](GLenum e, int n) {
        GLfloat a[16] = {};
        glGetFloatv(e, a);
        for (int i = 0; i < n; i++) v.push_back(a[i]);
    };
    const GLenum caps[] = {GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_COLOR_MATERIAL,
                           GL_NORMALIZE, GL_CULL_FACE, GL_BLEND, GL_TEXTURE_2D, GL_FOG,
                           GL_SCISSOR_TEST, GL_LINE_STIPPLE, GL_POLYGON_OFFSET_FILL, GL_ALPHA_TEST};
    for (GLenum cap : caps) v.push_back(glIsEnabled(cap));
    floats(GL_MODELVIEW_MATRIX, 16);
    floats(GL_PROJECTION_MATRIX, 16);
    floats(GL_TEXTURE_MATRIX, 16);
    ints(GL_MODELVIEW_STACK_DEPTH, 1);
    ints(GL_PROJECTION_STACK_DEPTH, 1);
    ints(GL_MATRIX_MODE, 1);
    ints(GL_VIEWPORT, 4);
    ints(GL_SCISSOR_BOX, 4);
    floats(GL_CURRENT_COLOR, 4);
    floats(GL_CURRENT_NORMAL, 3);
    floats(GL_LINE_WIDTH, 1);
    floats(GL_POINT_SIZE, 1);
    ints(GL_SHADE_MODEL, 1);
    floats(GL_COLOR_CLEAR_VALUE, 4);
    floats(GL_DEPTH_CLEAR_VALUE, 1);
    ints(GL_DEPTH_FUNC, 1);
    ints(GL_COLOR_MATERIAL_PARAMETER, 1);
    ints(GL_POLYGON_MODE, 2);
    floats(GL_LIGHT_MODEL_AMBIENT, 4);
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        GLfloat a[4];
        for (GLenum p : {GL_POSITION, GL_DIFFUSE, GL_SPECULAR, GL_AMBIENT}) {
            glGetLightfv(light, p, a);
            v.insert(v.end(), a, a + 4);
        }
        glGetLightfv(light, GL_SPOT_DIRECTION, a);
        v.insert(v.end(), a, a + 3);
        for (GLenum p : {GL_SPOT_EXPONENT, GL_SPOT_CUTOFF, GL_CONSTANT_ATTENUATION}) {
            glGetLightfv(light, p, a);
            v.push_back(a[0]);
        }
    }
    for (GLenum p : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION}) {
        GLfloat a[4];
        glGetMaterialfv(GL_FRONT, p, a);
        v.insert(v.end(), a, a + 4);
        glGetMaterialfv(GL_BACK, p, a);
        v.insert(v.end(), a, a + 4);
    }
    v.push_back(glGetError());
    return v;
}

// What a program leaves behind: the view, the spotlight, the cylinder, wide
// lines and big points, and a matrix pushed but never popped.
void DirtyEverything() {
    glClearColor(0, 0, 0.5f, 1);
    glClearDepth(0.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    glShadeModel(GL_FLAT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    gluPerspective(65, 1, 3, 40);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(0, 0, -10);
    glRotatef(30, 1, 0, 0);
    GLfloat pos[] = {3, 3, 6, 1}, dir[] = {-0.5f, -0.6f, -0.7f};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, dir);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 4);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 50);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, pos);
    GLfloat amb[] = {0.5f, 0.1f, 0.1f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    glColorMaterial(GL_FRONT, GL_EMISSION);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, 2, 2);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor3f(0.4f, 1, 0);
    GLUquadricObj* q = gluNewQuadric();
    gluCylinder(q, 2, 2, 2, 16, 1);
    gluDeleteQuadric(q);
    glLineWidth(6);
    glPointSize(10);
    glViewport(5, 5, 7, 7);
    glMatrixMode(GL_TEXTURE);
    glScalef(2, 2, 2);
    glMatrixMode(GL_PROJECTION);
    glEnd();   // an error left behind
}

TEST(Wgl, AReusedContextReadsLikeANewOne) {
    const int W = 32, H = 24;
    MemoryCanvas c(W, H, RGB(0, 0, 0));
    // a format no other test uses here, so the first context is a new Mesa one
    HGLRC first = c.Context(16);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(wglMakeCurrent(c.dc, first));
    std::vector<double> fresh = StateReadings();
    DirtyEverything();
    ASSERT_NE(StateReadings(), fresh);
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(first);

    HGLRC again = wglCreateContext(c.dc);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(wglMakeCurrent(c.dc, again));
    std::vector<double> reused = StateReadings();
    EXPECT_EQ(reused, fresh);
    DirtyEverything();
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(again);

    // on a drawable of another size the viewport and scissor box follow it
    MemoryCanvas big(50, 60, RGB(0, 0, 0));
    PIXELFORMATDESCRIPTOR p = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 16);
    SetPixelFormat(big.dc, ChoosePixelFormat(big.dc, &p), &p);
    HGLRC third = wglCreateContext(big.dc);
    ASSERT_TRUE(wglMakeCurrent(big.dc, third));
    GLint vp[4], sb[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glGetIntegerv(GL_SCISSOR_BOX, sb);
    EXPECT_EQ(vp[2], 50);
    EXPECT_EQ(vp[3], 60);
    EXPECT_EQ(sb[2], 50);
    EXPECT_EQ(sb[3], 60);
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(third);
}

TEST(Wgl, ContextsAreNotLeftAliveOverManyFrames) {
    MemoryCanvas c(20, 20, RGB(0, 0, 0));
    int gdiBefore = layer::live_gdi_objects();
    for (int frame = 0; frame < 200; frame++) {
        HGLRC rc = c.Context();
        wglMakeCurrent(c.dc, rc);
        FillGL(20, 20, 0, 0, 10, 10, 0, 0, 1);
        wglMakeCurrent(NULL, NULL);
        wglDeleteContext(rc);
    }
    EXPECT_EQ(layer::live_gl_contexts(), 0);
    EXPECT_EQ(layer::live_gdi_objects(), gdiBefore);
    EXPECT_EQ(GetPixel(c.dc, 5, 15), RGB(0, 0, 255));
}

TEST(Wgl, TwoLiveContextsOfOneFormatKeepTheirOwnState) {
    MemoryCanvas c(10, 10, RGB(0, 0, 0));
    HGLRC a = c.Context(), b = wglCreateContext(c.dc);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    wglMakeCurrent(c.dc, a);
    glLineWidth(5);
    wglMakeCurrent(c.dc, b);
    GLfloat w = 0;
    glGetFloatv(GL_LINE_WIDTH, &w);
    EXPECT_EQ(w, 1.0f);
    wglMakeCurrent(c.dc, a);
    glGetFloatv(GL_LINE_WIDTH, &w);
    EXPECT_EQ(w, 5.0f);
    wglDeleteContext(a);   // current: made not current first
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    wglDeleteContext(b);
}

}  // namespace
