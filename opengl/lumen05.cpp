// lumen05 - the surface of revolution over the chequered floor under the
// spotlight, turned by a left-button drag and by the arrow keys (5 degrees).
#include "auxscene.h"

void CALLBACK ArrowDown() { xAngle += 5; }
void CALLBACK ArrowUp() { xAngle -= 5; }
void CALLBACK ArrowLeft() { yAngle -= 5; }
void CALLBACK ArrowRight() { yAngle += 5; }

int main() {
    OpenSceneWindow("Console   Application       rotation  by  mouse  and  keyboard (arrows) ",
                    ArrowDown, ArrowLeft, ArrowRight, ArrowUp);
    auxMainLoop(Display);
    return 0;
}
