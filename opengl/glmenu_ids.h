// glmenu_ids.h - the command identifiers of the menu "GLMENU".
#define IDM_CLEAR 200
#define IDM_FINISH 201
#define IDM_GRAPHICS 202
