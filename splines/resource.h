// resource.h - identifiers of the spline editors' menu and dialog.
#define IDR_SPLINEMENU          101
#define IDD_SPLINEDATA          102
#define IDC_NUMBER              1000
#define IDC_DEGREE              1001
#define IDC_T0                  1002
#define IDC_TMIN                1003
#define IDC_TMAX                1004
#define IDM_EXIT                40001
#define IDM_GENERAL             40002
#define IDM_CUBIC               40003
#define IDM_CLEAN               40004
// In knot12 the two CUBIC commands draw at once with four control points, while the two GENERAL
// commands first ask for the number through IDD_SPLINEDATA.
#define IDM_UNIFORM_CUBIC       40005
#define IDM_UNIFORM_GENERAL     40006
#define IDM_OPEN_CUBIC          40007
#define IDM_OPEN_GENERAL        40008
#ifndef IDC_STATIC
// Guarded because the Windows resource headers may define it already.
#define IDC_STATIC              (-1)
#endif
