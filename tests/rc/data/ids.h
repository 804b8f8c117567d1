// Identifiers of the test script.
#define IDR_MAIN   101
#define IDD_FORM   (102)
#define IDC_FIELD  1000
#define IDM_ONE    40001
#define IDM_TWO    40002
