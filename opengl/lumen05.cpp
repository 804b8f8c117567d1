// lumen05 - the surface of revolution over the chequered floor under the
// spotlight, turned by a left-button drag and by the arrow keys (5 degrees).
#include "auxscene.h"

void CALLBACK ArrowDown() { xAngle += 5; }
void CALLBACK ArrowUp() { xAngle -= 5; }
void CALLBACK ArrowLeft() { yAngle -= 5; }
void CALLBACK ArrowRight() { yAngle += 5; }

int main() {
    auxInitPosition(100, 50, 600, 450);
    auxInitDisplayMode(258);
    if (auxInitWindow("Console   Application       rotation  by  mouse  and  keyboard (arrows) ") == 0)
        auxQuit();
    auxMouseFunc(1, 16, MouseDown);
    auxMouseFunc(1, 64, MouseMove);
    auxMouseFunc(1, 32, MouseUp);
    auxKeyFunc(40, ArrowDown);
    auxKeyFunc(37, ArrowLeft);
    auxKeyFunc(39, ArrowRight);
    auxKeyFunc(38, ArrowUp);
    auxMainLoop(Display);
    return 0;
}
