// lumen11 - the surface of lumen05 turning continuously, a frame at every idle
// call: the arrow keys choose the direction, Space stops the turning.
#include "auxscene.h"

// 0 stopped, 1 yAngle falls, 2 yAngle grows, 3 xAngle grows, 4 xAngle falls
int RotateMode = 0;

void CALLBACK RotateLeft() { RotateMode = 1; }
void CALLBACK RotateRight() { RotateMode = 2; }
void CALLBACK RotateDown() { RotateMode = 3; }
void CALLBACK RotateUp() { RotateMode = 4; }
void CALLBACK RotateStop() { RotateMode = 0; }

void CALLBACK Idle() {
    switch (RotateMode) {
    case 1: yAngle -= 0.5f; break;
    case 2: yAngle += 0.5f; break;
    case 3: xAngle += 0.5f; break;
    case 4: xAngle -= 0.5f; break;
    }
    Display();
}

int main() {
    RotateMode = 1;
    OpenSceneWindow("OpenGL Console Application      Rotation  by  mouse  and  arrows,  Stop - SPACE ",
                    RotateDown, RotateLeft, RotateRight, RotateUp);
    auxKeyFunc(32, RotateStop);
    auxIdleFunc(Idle);
    auxMainLoop(Display);
    return 0;
}
